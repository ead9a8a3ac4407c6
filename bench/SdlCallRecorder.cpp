/*
 * Turns a run of SDL calls into closures that repeat them on a replay's renderer, with slot
 * numbers standing in for textures and copies for the data pointed at. A wrapper asks For whether
 * a recording wants the call, adds its closure to the frame and reaches the library through Next.
 * A texture the work finds is read back into its slot, while one made during the work gets an
 * empty slot that the replayed making fills. The pointer active is the shared switch: Record sets
 * it around the work, and Paused clears it during a read-back. Locked pixels are collected at the
 * unlock, so a lock has to be closed before the work ends.
 */
#include "SdlCallRecorder.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

using Target = RecordedFrame::Target;

// The library's own function, past the one of that name this program defines.
template <auto Self>
decltype(Self) Next(const char* name) {
    // Each Self has its own static, so dlsym runs once per function and later calls reuse the
    // pointer. A plain call by name here would come back to this program's wrapper and recurse
    // without end.
    static const auto next = reinterpret_cast<decltype(Self)>(dlsym(RTLD_NEXT, name));
    return next;
}

// The recording under way: the frame so far and the textures it has met, by address.
class Recording {
public:
    explicit Recording(SDL_Renderer* renderer) : renderer(renderer) {}

    // The order of adding is the order of the replay, so a making has to be added before the calls
    // that use its texture.
    void Add(RecordedFrame::Call call) { frame.calls.push_back(std::move(call)); }
    // The texture's slot; a texture met for the first time is read back into a new one.
    int Slot(SDL_Texture* texture);
    int Made(SDL_Texture* texture);  // a new slot for a texture the frame made
    // Looks a texture up without giving it a slot, so asking about one the frame has not met costs
    // no read-back.
    std::optional<int> Known(SDL_Texture* texture) const {
        const auto it = slots.find(texture);
        return it == slots.end() ? std::nullopt : std::optional<int>(it->second);
    }
    // Only the address is dropped: the entry in frame.textures stays, because closures already
    // added still hold its slot number.
    void Forget(SDL_Texture* texture) { slots.erase(texture); }  // its address may come back
    // The first problem is kept, as later ones may merely follow from it. The work runs on and its
    // calls still reach SDL.
    void Fail(const std::string& why) {
        if (frame.problem.empty()) frame.problem = why;
    }

    SDL_Renderer* const renderer;
    RecordedFrame frame;
    // The pixels are the caller's to write until the unlock. The rect is the resolved one, the
    // whole texture if the caller gave none, and toSurface makes the replay take the same kind of
    // lock.
    struct Lock {
        void* pixels;
        int pitch;
        SDL_Rect rect;
        bool toSurface;
    };
    std::unordered_map<SDL_Texture*, Lock> locks;  // locked textures and what the lock handed out

private:
    RecordedFrame::Texture Snapshot(SDL_Texture* texture);
    std::vector<Uint8> ReadBack(SDL_Texture* texture, const RecordedFrame::Texture& shot);
    // Live addresses to indices in frame.textures. One address can stand for several slots in turn
    // when a texture is destroyed and another is made in its place.
    std::unordered_map<SDL_Texture*, int> slots;
};

// Null outside a recording and during a read-back; with null here the wrappers only pass their
// calls on.
Recording* active = nullptr;

// While the recorder itself calls SDL (reading a texture back), nothing is recorded.
class Paused {
public:
    // The destructor puts the old value back on any way out of the scope. Where nothing was being
    // recorded, null is saved and null is restored.
    Paused() : was(std::exchange(active, nullptr)) {}
    ~Paused() { active = was; }
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;

private:
    Recording* was;
};

// Calls on a renderer other than the recorded one go through unrecorded.
Recording* For(SDL_Renderer* renderer) {
    return active && active->renderer == renderer ? active : nullptr;
}
// A texture call names no renderer, so there is nothing to compare and the recording under way
// takes it.
Recording* For(SDL_Texture*) {
    return active;
}  // only the recorded work runs while recording

// A null texture becomes -1, which KeptTexture turns back into null. Otherwise the slot is the
// index of the entry just pushed: with two textures met before, the third gets slot 2.
int Recording::Slot(SDL_Texture* texture) {
    if (!texture) return -1;
    if (const std::optional<int> known = Known(texture)) return *known;
    frame.textures.push_back(Snapshot(texture));
    return slots[texture] = static_cast<int>(frame.textures.size()) - 1;
}

// No pixels are read, since the recorded calls that fill the texture rebuild them. A failed making
// (null) still takes a slot for the replayed call to write to, but no address is mapped to it.
int Recording::Made(SDL_Texture* texture) {
    frame.textures.push_back({.madeInFrame = true});
    const int slot = static_cast<int>(frame.textures.size()) - 1;
    if (texture) slots[texture] = slot;
    return slot;
}

// The pause also covers the setters and the copy in ReadBack, which would otherwise land in the
// recording as calls of the work. The modes and mods are queried first because ReadBack changes
// them and restores them from shot.
RecordedFrame::Texture Recording::Snapshot(SDL_Texture* texture) {
    const Paused paused;
    RecordedFrame::Texture shot;
    SDL_QueryTexture(texture, &shot.format, &shot.access, &shot.width, &shot.height);
    SDL_GetTextureBlendMode(texture, &shot.blend);
    SDL_GetTextureScaleMode(texture, &shot.scale);
    SDL_GetTextureColorMod(texture, &shot.mod.r, &shot.mod.g, &shot.mod.b);
    SDL_GetTextureAlphaMod(texture, &shot.mod.a);
    shot.pixels = ReadBack(texture, shot);
    return shot;
}

// Copied 1:1 and unblended into a target texture, whose pixels SDL reads out in the texture's
// own format; the renderer and the texture are left as they were.
std::vector<Uint8> Recording::ReadBack(SDL_Texture* texture, const RecordedFrame::Texture& shot) {
    // Planar pixels do not lie in rows of width times bytes per pixel, which the sizes below rely
    // on. The texture keeps its slot, with no pixels.
    if (SDL_ISPIXELFORMAT_FOURCC(shot.format)) {
        Fail("a texture in a planar format cannot be read back");
        return {};
    }
    // Taken before the target is switched, because the switch also changes the viewport, clip and
    // scale in force.
    const RendererState saved = RendererState::Of(renderer);
    SDL_Texture* const savedTarget = SDL_GetRenderTarget(renderer);
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          shot.width, shot.height);
    // Rows are packed without padding: 64 by 32 pixels of 4 bytes give a pitch of 256 and a buffer
    // of 8192 bytes.
    const int pitch = shot.width * SDL_BYTESPERPIXEL(shot.format);
    std::vector<Uint8> pixels(static_cast<std::size_t>(pitch) * shot.height);
    // With blending or a mod left on, the copy would hold changed texels; an alpha mod of 128,
    // say, would about halve the alpha read back.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Each step runs only if the one before succeeded, so a missing copy never becomes the target.
    // After a failure the buffer is still returned at full size, and the problem carries SDL's
    // error.
    const bool read = copy && SDL_SetRenderTarget(renderer, copy) == 0 &&
                      SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
                      SDL_RenderReadPixels(renderer, nullptr, shot.format, pixels.data(), pitch) == 0;
    if (!read) Fail(std::string("a texture cannot be read back: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture, shot.blend);
    SDL_SetTextureColorMod(texture, shot.mod.r, shot.mod.g, shot.mod.b);
    SDL_SetTextureAlphaMod(texture, shot.mod.a);
    // The earlier target is handed back before the copy is destroyed, so that the copy is not the
    // current target when it goes.
    saved.Apply(renderer, savedTarget);
    if (copy) SDL_DestroyTexture(copy);
    return pixels;
}

// --- arguments, kept for the replay ---------------------------------------------------------
// A recorded argument turns back into one for the replay's renderer: the renderer itself, a
// texture's slot, the value pointed at (a rect, a centre) or a plain value.

struct KeptRenderer {
    // The recorded pointer is not kept at all; the replay's renderer takes its place.
    SDL_Renderer* Use(Target& to) const { return to.renderer; }
};
struct KeptTexture {
    int slot;
    // The slot is looked up when the replay reaches the call, so it yields whatever texture an
    // earlier replayed making put there.
    SDL_Texture* Use(Target& to) const { return slot < 0 ? nullptr : to.textures[slot]; }
};
template <class T>
struct KeptPointee {
    // A copy, because the caller's rect is often a local that is gone by the replay. Empty stands
    // for a null argument, which SDL reads as the whole area or as a default, so it must come back
    // as null.
    std::optional<T> value;
    const T* Use(Target&) const { return value ? &*value : nullptr; }
};
template <class T>
struct Kept {
    T value;
    T Use(Target&) const { return value; }
};

KeptRenderer Keep(Recording&, SDL_Renderer*) {
    return {};
}
KeptTexture Keep(Recording& recording, SDL_Texture* texture) {
    return {recording.Slot(texture)};
}
// Matches pointers to const. A pointer to something non-const would prefer the by-value overload
// below, which keeps the bare address, so wrapper parameters passed here need their const.
template <class T>
KeptPointee<T> Keep(Recording&, const T* pointee) {
    return {pointee ? std::optional<T>(*pointee) : std::nullopt};
}
template <class T>
Kept<T> Keep(Recording&, T value) {
    return {value};
}

// The type of the first argument selects the For overload, and with it whether the renderer is
// compared.
template <class First, class... Rest>
First FirstOf(First first, Rest...) {
    return first;
}

// A call whose arguments are a renderer or texture first, then values or single things pointed
// at: noted with its arguments kept (before it runs, so a texture is read back as the call
// found it), then handed on.
template <auto Self>
struct Recorded {
    const char* name;
    template <class... Args>
    decltype(auto) operator()(Args... args) const {
        if (Recording* recording = For(FirstOf(args...))) {
            auto kept = std::make_tuple(Keep(*recording, args)...);
            // Self is this program's wrapper, so a replayed call takes the same path as a live one
            // and, with no recording under way, goes straight on to the library. The call is noted
            // before its result is known, so one that fails is replayed too.
            recording->Add(
                [kept](Target& to) { std::apply([&to](const auto&... k) { Self(k.Use(to)...); }, kept); });
        }
        return Next<Self>(name)(args...);
    }
};

// A call of a renderer, a run of points or rects and their count.
template <auto Self, class Item>
int RecordedItems(const char* name, SDL_Renderer* renderer, const Item* items, int count) {
    // A negative count would make an invalid range, so the copy treats it as 0, while the replay
    // passes the count exactly as it was given.
    if (Recording* recording = For(renderer))
        recording->Add([kept = std::vector<Item>(items, items + std::max(count, 0)), count](Target& to) {
            Self(to.renderer, kept.data(), count);
        });
    return Next<Self>(name)(renderer, items, count);
}

// The bytes of count strided elements of size bytes each, as the caller laid them out.
std::vector<Uint8> Strided(const void* data, int stride, int count, std::size_t size) {
    if (!data || count <= 0) return {};
    const auto* bytes = static_cast<const Uint8*>(data);
    // The last element contributes its own size and not a full stride, as the caller's memory may
    // end there. Three elements of 8 bytes, 20 apart, take 20 * 2 + 8 = 48 bytes. The gaps are
    // copied too, so the same stride fits the copy.
    return {bytes, bytes + static_cast<std::size_t>(stride) * (count - 1) + size};
}

// An empty vector may return a non-null data pointer; an array the caller left out has to reach
// SDL as null again.
const void* DataOf(const std::vector<Uint8>& bytes) {
    return bytes.empty() ? nullptr : bytes.data();
}

// Rows of a texture's pixels as a caller hands them over (pitch bytes apart).
std::vector<Uint8> Rows(const void* pixels, int pitch, const SDL_Rect& rect, Uint32 format) {
    // Each row counts as one element: 4 rows of 10 pixels at 4 bytes, 64 bytes apart, take 64 * 3
    // + 40 = 232 bytes.
    return Strided(pixels, pitch, rect.h, static_cast<std::size_t>(rect.w) * SDL_BYTESPERPIXEL(format));
}

// The copying needs a real height and width, which a null rect does not give. If the query fails
// the rect stays 0 by 0, and Rows then copies nothing.
SDL_Rect WholeOr(SDL_Texture* texture, const SDL_Rect* rect) {
    if (rect) return *rect;
    SDL_Rect whole{};
    SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
    return whole;
}

Uint32 FormatOf(SDL_Texture* texture) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return format;
}

}  // namespace

RecordedFrame SdlCallRecorder::Record(SDL_Renderer* renderer, const std::function<void()>& work) {
    Recording recording(renderer);
    // State and target are noted before the work can change them. A target texture is read back
    // here as slot 0; the default target gives -1.
    recording.frame.start = RendererState::Of(renderer);
    recording.frame.startTarget = recording.Slot(SDL_GetRenderTarget(renderer));
    active = &recording;
    work();
    active = nullptr;
    // The pixels written under a lock are gathered at its unlock, so without one they are absent
    // from the calls.
    if (!recording.locks.empty()) recording.Fail("a texture was left locked");
    return std::move(recording.frame);
}

RecordedFrame SdlCallRecorder::RecordSettled(SDL_Renderer* renderer, const std::function<void()>& work) {
    constexpr int kTries = 8;  // a stretched copy is made on its second frame, an eviction comes later
    RecordedFrame frame;
    for (int i = 0; i < kTries; ++i) {
        // Each try replaces the last, so work has to be repeatable. A frame that makes no texture
        // ends the loop, which can be the first; the read-back's own copies do not count, as they
        // are made while paused.
        frame = Record(renderer, work);
        if (std::ranges::none_of(frame.textures, &RecordedFrame::Texture::madeInFrame)) break;
    }
    return frame;
}

// --- SDL's render functions, recorded -------------------------------------------------------

#define LEXO_RECORDED(Result, name, Params, Args) \
    extern "C" Result name Params {               \
        return Recorded<&name>{#name} Args;       \
    }
// The name is used twice: as a function address that picks the template instance and as the string
// dlsym looks up.
#define LEXO_RECORDED_ITEMS(name, Item)                                  \
    extern "C" int name(SDL_Renderer* r, const Item* items, int count) { \
        return RecordedItems<&name>(#name, r, items, count);             \
    }

// The signatures have to agree with those in SDL.h, and the first argument has to be the renderer
// or the texture, since that is what For is asked about.
LEXO_RECORDED(int, SDL_SetRenderTarget, (SDL_Renderer* r, SDL_Texture* t), (r, t))
LEXO_RECORDED(int, SDL_RenderSetLogicalSize, (SDL_Renderer* r, int w, int h), (r, w, h))
LEXO_RECORDED(int, SDL_RenderSetIntegerScale, (SDL_Renderer* r, SDL_bool enable), (r, enable))
LEXO_RECORDED(int, SDL_RenderSetViewport, (SDL_Renderer* r, const SDL_Rect* rect), (r, rect))
LEXO_RECORDED(int, SDL_RenderSetClipRect, (SDL_Renderer* r, const SDL_Rect* rect), (r, rect))
LEXO_RECORDED(int, SDL_RenderSetScale, (SDL_Renderer* r, float x, float y), (r, x, y))
LEXO_RECORDED(int, SDL_SetRenderDrawColor, (SDL_Renderer* r, Uint8 red, Uint8 g, Uint8 b, Uint8 a),
              (r, red, g, b, a))
LEXO_RECORDED(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* r, SDL_BlendMode mode), (r, mode))
LEXO_RECORDED(int, SDL_RenderClear, (SDL_Renderer* r), (r))
LEXO_RECORDED(int, SDL_RenderDrawPoint, (SDL_Renderer* r, int x, int y), (r, x, y))
LEXO_RECORDED(int, SDL_RenderDrawPointF, (SDL_Renderer* r, float x, float y), (r, x, y))
LEXO_RECORDED(int, SDL_RenderDrawLine, (SDL_Renderer* r, int x1, int y1, int x2, int y2),
              (r, x1, y1, x2, y2))
LEXO_RECORDED(int, SDL_RenderDrawLineF, (SDL_Renderer* r, float x1, float y1, float x2, float y2),
              (r, x1, y1, x2, y2))
LEXO_RECORDED(int, SDL_RenderDrawRect, (SDL_Renderer* r, const SDL_Rect* rect), (r, rect))
LEXO_RECORDED(int, SDL_RenderDrawRectF, (SDL_Renderer* r, const SDL_FRect* rect), (r, rect))
LEXO_RECORDED(int, SDL_RenderFillRect, (SDL_Renderer* r, const SDL_Rect* rect), (r, rect))
LEXO_RECORDED(int, SDL_RenderFillRectF, (SDL_Renderer* r, const SDL_FRect* rect), (r, rect))
LEXO_RECORDED_ITEMS(SDL_RenderDrawPoints, SDL_Point)
LEXO_RECORDED_ITEMS(SDL_RenderDrawPointsF, SDL_FPoint)
LEXO_RECORDED_ITEMS(SDL_RenderDrawLines, SDL_Point)
LEXO_RECORDED_ITEMS(SDL_RenderDrawLinesF, SDL_FPoint)
LEXO_RECORDED_ITEMS(SDL_RenderDrawRects, SDL_Rect)
LEXO_RECORDED_ITEMS(SDL_RenderDrawRectsF, SDL_FRect)
LEXO_RECORDED_ITEMS(SDL_RenderFillRects, SDL_Rect)
LEXO_RECORDED_ITEMS(SDL_RenderFillRectsF, SDL_FRect)
LEXO_RECORDED(int, SDL_RenderCopy,
              (SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* from, const SDL_Rect* to), (r, t, from, to))
LEXO_RECORDED(int, SDL_RenderCopyF,
              (SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* from, const SDL_FRect* to), (r, t, from, to))
LEXO_RECORDED(int, SDL_RenderCopyEx,
              (SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* from, const SDL_Rect* to, const double angle,
               const SDL_Point* centre, const SDL_RendererFlip flip),
              (r, t, from, to, angle, centre, flip))
LEXO_RECORDED(int, SDL_RenderCopyExF,
              (SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* from, const SDL_FRect* to,
               const double angle, const SDL_FPoint* centre, const SDL_RendererFlip flip),
              (r, t, from, to, angle, centre, flip))
LEXO_RECORDED(int, SDL_RenderFlush, (SDL_Renderer* r), (r))
LEXO_RECORDED(void, SDL_RenderPresent, (SDL_Renderer* r), (r))
LEXO_RECORDED(int, SDL_SetTextureColorMod, (SDL_Texture* t, Uint8 red, Uint8 g, Uint8 b), (t, red, g, b))
LEXO_RECORDED(int, SDL_SetTextureAlphaMod, (SDL_Texture* t, Uint8 a), (t, a))
LEXO_RECORDED(int, SDL_SetTextureBlendMode, (SDL_Texture* t, SDL_BlendMode mode), (t, mode))
LEXO_RECORDED(int, SDL_SetTextureScaleMode, (SDL_Texture* t, SDL_ScaleMode mode), (t, mode))

extern "C" int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* vertices,
                                  int vertexCount, const int* indices, int indexCount) {
    // The flag indexed keeps null indices apart from an empty list: null makes SDL take the
    // vertices in order. Both arrays are copied, as the caller may reuse its buffers straight
    // after the call.
    if (Recording* recording = For(r))
        recording->Add([texture = Keep(*recording, t),
                        v = std::vector<SDL_Vertex>(vertices, vertices + std::max(vertexCount, 0)),
                        i = std::vector<int>(indices, indices + (indices ? std::max(indexCount, 0) : 0)),
                        vertexCount, indexCount, indexed = indices != nullptr](Target& to) {
            SDL_RenderGeometry(to.renderer, texture.Use(to), v.data(), vertexCount,
                               indexed ? i.data() : nullptr, indexCount);
        });
    return Next<&SDL_RenderGeometry>(__func__)(r, t, vertices, vertexCount, indices, indexCount);
}

extern "C" int SDL_RenderGeometryRaw(SDL_Renderer* r, SDL_Texture* t, const float* xy, int xyStride,
                                     const SDL_Color* color, int colorStride, const float* uv, int uvStride,
                                     int vertexCount, const void* indices, int indexCount, int indexSize) {
    // Positions, colours and texture coordinates may be interleaved in one caller's array. Each is
    // copied from its own start with its own stride, so shared bytes are held more than once but
    // the offsets stay right. Indices are packed, so their size is also their stride: six of 2
    // bytes take 12.
    if (Recording* recording = For(r))
        recording->Add([texture = Keep(*recording, t),
                        xyKept = Strided(xy, xyStride, vertexCount, 2 * sizeof(float)),
                        colorKept = Strided(color, colorStride, vertexCount, sizeof(SDL_Color)),
                        uvKept = Strided(uv, uvStride, vertexCount, 2 * sizeof(float)),
                        indexKept = Strided(indices, indexSize, indexCount, indexSize), xyStride, colorStride,
                        uvStride, vertexCount, indexCount, indexSize](Target& to) {
            SDL_RenderGeometryRaw(to.renderer, texture.Use(to), static_cast<const float*>(DataOf(xyKept)),
                                  xyStride, static_cast<const SDL_Color*>(DataOf(colorKept)), colorStride,
                                  static_cast<const float*>(DataOf(uvKept)), uvStride, vertexCount,
                                  DataOf(indexKept), indexCount, indexSize);
        });
    return Next<&SDL_RenderGeometryRaw>(__func__)(r, t, xy, xyStride, color, colorStride, uv, uvStride,
                                                  vertexCount, indices, indexCount, indexSize);
}

// --- textures made, written and dropped during the frame ------------------------------------

namespace {

// A made texture's slot is filled by its making in the replay (a leftover of an earlier replay
// goes first, as the game's caches drop theirs).
void Refill(Target& to, int slot, SDL_Texture* made) {
    // The replayed destroy passes null for made, which empties the slot so that the next making
    // finds nothing left to drop.
    if (to.textures[slot]) SDL_DestroyTexture(to.textures[slot]);
    to.textures[slot] = made;
}

// The written rows go into the replay's texture through the same kind of lock.
void Rewrite(SDL_Texture* texture, const Recording::Lock& held, const std::vector<Uint8>& rows,
             std::size_t row) {
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Surface* surface = nullptr;
    const int locked = held.toSurface ? SDL_LockTextureToSurface(texture, &held.rect, &surface)
                                      : SDL_LockTexture(texture, &held.rect, &pixels, &pitch);
    // Without the lock there is no memory to write to and nothing to unlock.
    if (locked != 0) return;
    if (surface) {
        pixels = surface->pixels;
        pitch = surface->pitch;
    }
    // Row by row, because SDL may give this texture another pitch than the recorded one. With rows
    // of 240 bytes, a recorded pitch of 256 and one of 320 here, row 2 goes from byte 512 to byte
    // 640.
    for (int y = 0; y < held.rect.h; ++y)
        std::memcpy(static_cast<Uint8*>(pixels) + static_cast<std::size_t>(y) * pitch,
                    rows.data() + static_cast<std::size_t>(y) * held.pitch, row);
    SDL_UnlockTexture(texture);
}

}  // namespace

extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    // The library runs first here, unlike in the drawing calls, because the slot is tied to the
    // address it returns.
    SDL_Texture* made = Next<&SDL_CreateTexture>(__func__)(r, format, access, w, h);
    if (Recording* recording = For(r))
        recording->Add([slot = recording->Made(made), format, access, w, h](Target& to) {
            Refill(to, slot, SDL_CreateTexture(to.renderer, format, access, w, h));
        });
    return made;
}

extern "C" SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* surface) {
    SDL_Texture* made = Next<&SDL_CreateTextureFromSurface>(__func__)(r, surface);
    if (Recording* recording = For(r)) {
        // Callers commonly free the surface once the texture exists, so the replay needs its own.
        // Shared ownership lets the closure be copied and frees the duplicate with the last copy.
        const std::shared_ptr<SDL_Surface> copy(surface ? SDL_DuplicateSurface(surface) : nullptr,
                                                SDL_FreeSurface);
        recording->Add([slot = recording->Made(made), copy](Target& to) {
            Refill(to, slot, SDL_CreateTextureFromSurface(to.renderer, copy.get()));
        });
    }
    return made;
}

// Only a texture the frame made is dropped in the replay; one it found stays for the next replay.
extern "C" void SDL_DestroyTexture(SDL_Texture* t) {
    if (Recording* recording = For(t); recording && t) {
        // Known and not Slot, so a texture the work only destroys is not read back first.
        const std::optional<int> slot = recording->Known(t);
        if (slot && recording->frame.textures[*slot].madeInFrame)
            recording->Add([slot = *slot](Target& to) { Refill(to, slot, nullptr); });
        // Forgotten before the library frees it, so a new texture at this address gets its own
        // slot and not the old one's.
        recording->Forget(t);
    }
    Next<&SDL_DestroyTexture>(__func__)(t);
}

extern "C" int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    // Slot runs ahead of the library's update, so a texture met here for the first time is read
    // back with its old contents. The caller's pixels start at the rect's corner, so only the
    // rect's rows are copied.
    if (Recording* recording = For(t))
        recording->Add([slot = recording->Slot(t), rect = Keep(*recording, rect),
                        rows = Rows(pixels, pitch, WholeOr(t, rect), FormatOf(t)), pitch](Target& to) {
            SDL_UpdateTexture(to.textures[slot], rect.Use(to), rows.data(), pitch);
        });
    return Next<&SDL_UpdateTexture>(__func__)(t, rect, pixels, pitch);
}

extern "C" int SDL_UpdateYUVTexture(SDL_Texture* t, const SDL_Rect* rect, const Uint8* y, int yPitch,
                                    const Uint8* u, int uPitch, const Uint8* v, int vPitch) {
    // The update still reaches the texture; the recording is only marked as incomplete.
    if (Recording* recording = For(t)) recording->Fail("planar texture updates are not recorded");
    return Next<&SDL_UpdateYUVTexture>(__func__)(t, rect, y, yPitch, u, uPitch, v, vPitch);
}

extern "C" int SDL_UpdateNVTexture(SDL_Texture* t, const SDL_Rect* rect, const Uint8* y, int yPitch,
                                   const Uint8* uv, int uvPitch) {
    if (Recording* recording = For(t)) recording->Fail("planar texture updates are not recorded");
    return Next<&SDL_UpdateNVTexture>(__func__)(t, rect, y, yPitch, uv, uvPitch);
}

// What the caller writes between a lock and its unlock is taken at the unlock.
extern "C" int SDL_LockTexture(SDL_Texture* t, const SDL_Rect* rect, void** pixels, int* pitch) {
    Recording* recording = For(t);
    if (recording) recording->Slot(t);  // read back before the caller writes
    const int locked = Next<&SDL_LockTexture>(__func__)(t, rect, pixels, pitch);
    // Noted only when the lock succeeded, since the two out values mean nothing otherwise.
    if (recording && locked == 0) recording->locks[t] = {*pixels, *pitch, WholeOr(t, rect), false};
    return locked;
}

extern "C" int SDL_LockTextureToSurface(SDL_Texture* t, const SDL_Rect* rect, SDL_Surface** surface) {
    Recording* recording = For(t);
    if (recording) recording->Slot(t);
    const int locked = Next<&SDL_LockTextureToSurface>(__func__)(t, rect, surface);
    // The surface belongs to SDL and ends with the unlock, so its pixel pointer and pitch are
    // taken out now.
    if (recording && locked == 0)
        recording->locks[t] = {(*surface)->pixels, (*surface)->pitch, WholeOr(t, rect), true};
    return locked;
}

extern "C" void SDL_UnlockTexture(SDL_Texture* t) {
    Recording* recording = For(t);
    // The empty iterator is a filler for when there is no recording; the test below checks
    // recording first and so does not compare it.
    const auto lock =
        recording ? recording->locks.find(t) : std::unordered_map<SDL_Texture*, Recording::Lock>::iterator{};
    if (recording && lock != recording->locks.end()) {
        // Copied out because the erase ends the entry's life.
        const Recording::Lock held = lock->second;
        recording->locks.erase(lock);
        const Uint32 format = FormatOf(t);
        // The rows are copied before the library's unlock below, which takes the memory back. The
        // texture got its slot at the lock, so Slot only looks it up here. The replay uses the
        // pitch, rect and kind of lock in held, not its pixel pointer.
        recording->Add([slot = recording->Slot(t), held,
                        rows = Rows(held.pixels, held.pitch, held.rect, format),
                        row = static_cast<std::size_t>(held.rect.w) * SDL_BYTESPERPIXEL(format)](Target& to) {
            Rewrite(to.textures[slot], held, rows, row);
        });
    }
    Next<&SDL_UnlockTexture>(__func__)(t);
}

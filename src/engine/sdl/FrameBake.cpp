#include "engine/sdl/FrameBake.h"

#include <array>
#include <cstring>

#include "engine/sdl/TextureEviction.h"

namespace engine {

namespace {

// Half the caches' keep: the items are drawn again well before their textures would go.
constexpr int kDrawnAgainAfter = static_cast<int>(kTextureKeepFrames / 2);

Uint32 FormatOf(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    return SDL_BYTESPERPIXEL(format) == 4 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

// The veil's colour premultiplied by its alpha, byte by byte as the format lays a pixel out in
// memory (opaque where the format has alpha).
std::array<std::uint8_t, 4> VeilBytes(Uint32 format, SDL_Color veil) {
    std::array<std::uint8_t, 4> bytes{};
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (!layout) return bytes;
    const Uint32 pixel = SDL_MapRGBA(layout, veil.r, veil.g, veil.b, 255);
    SDL_FreeFormat(layout);
    std::memcpy(bytes.data(), &pixel, sizeof pixel);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(byte * veil.a / 255);
    return bytes;
}

// What SDL's blended fill makes of each byte: d * (255 - a) / 255 + c * a / 255, both rounded
// down; (x + 1 + (x >> 8)) >> 8 is x / 255 for every x up to 255 * 255, and a loop over plain
// bytes in steps of four pixels is one the compiler turns into vector instructions.
std::uint8_t Dimmed(std::uint8_t from, std::uint16_t keep, std::uint8_t added) {
    const auto kept = static_cast<std::uint16_t>(from * keep);
    return static_cast<std::uint8_t>((static_cast<std::uint16_t>(kept + 1 + (kept >> 8)) >> 8) + added);
}

void Dim(const std::uint8_t* __restrict from, std::uint8_t* __restrict to, std::size_t bytes,
         std::uint8_t alpha, const std::array<std::uint8_t, 4>& veil) {
    const auto keep = static_cast<std::uint16_t>(255 - alpha);
    constexpr std::size_t kStep = 16;
    std::array<std::uint8_t, kStep> added{};
    for (std::size_t j = 0; j < kStep; ++j) added[j] = veil[j % 4];
    std::size_t i = 0;
    for (; i + kStep <= bytes; i += kStep)
        for (std::size_t j = 0; j < kStep; ++j) to[i + j] = Dimmed(from[i + j], keep, added[j]);
    for (; i < bytes; ++i) to[i] = Dimmed(from[i], keep, veil[i % 4]);
}

}  // namespace

FrameBake::FrameBake(SDL_Renderer* renderer) : target(renderer), format(FormatOf(renderer)) {}

FrameBake::~FrameBake() {
    if (texture) SDL_DestroyTexture(texture);
}

bool FrameBake::Due() const { return shownSinceDrawn >= kDrawnAgainAfter; }

bool FrameBake::Take(DrawSignature what) {
    signature.reset();
    written.reset();
    SDL_Rect viewport{};
    SDL_RenderGetViewport(target, &viewport);
    if (!Fit({viewport.w, viewport.h})) return false;
    if (SDL_RenderReadPixels(target, nullptr, format, pixels.data(), size.x * 4) != 0) return false;
    signature = std::move(what);
    shownSinceDrawn = 0;
    ++takes;
    return true;
}

bool FrameBake::Fit(glm::ivec2 wanted) {
    if (texture && wanted == size) return true;
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    size = wanted;
    if (size.x <= 0 || size.y <= 0) return false;
    texture = SDL_CreateTexture(target, format, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    return true;
}

void FrameBake::Show(SDL_Color veil, SDL_Rect area) {
    if (!signature) return;
    const SDL_Rect whole{0, 0, size.x, size.y};
    if (veil.a == 0 || !SDL_IntersectRect(&area, &whole, &area)) {
        veil = {0, 0, 0, 0};  // every clear veil is the same: none
        area = {0, 0, 0, 0};
    }
    if (!written || !(*written == Veil{veil, area})) Write(veil, area);
    SDL_RenderCopy(target, texture, nullptr, nullptr);
    ++shownSinceDrawn;
}

void FrameBake::Write(SDL_Color veil, const SDL_Rect& area) {
    void* data = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &data, &pitch) != 0) return;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    const auto left = static_cast<std::size_t>(area.x) * 4, across = static_cast<std::size_t>(area.w) * 4;
    const std::array<std::uint8_t, 4> bytes = VeilBytes(format, veil);
    for (int y = 0; y < size.y; ++y) {
        const std::uint8_t* from = pixels.data() + row * static_cast<std::size_t>(y);
        auto* to =
            static_cast<std::uint8_t*>(data) + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y);
        if (y < area.y || y >= area.y + area.h) {
            std::memcpy(to, from, row);
            continue;
        }
        std::memcpy(to, from, left);
        Dim(from + left, to + left, across, veil.a, bytes);
        std::memcpy(to + left + across, from + left + across, row - left - across);
    }
    SDL_UnlockTexture(texture);
    written = Veil{veil, area};
}

}  // namespace engine

#include "engine/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include <memory>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameArea.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/sdl/ImageLibrary.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {

// One surface and renderer kept between captures (its picture and text caches with it), made
// again when the screen size or the assets folder changes.
class OffscreenTarget {
public:
    ~OffscreenTarget() { Release(); }

    bool Prepare(glm::ivec2 wanted, std::string* error) {
        if (drawer && wanted == size && folder == Resources::AssetsFolder()) return true;
        Release();
        if (SDL_Init(0) != 0) return Fail(std::string("SDL cannot start: ") + SDL_GetError(), error);
        if (!pngReady) {
            if (const ImageLibrary* image = ImageLibrary::Get()) image->init(IMG_INIT_PNG);
            pngReady = true;
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, wanted.x, wanted.y, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return Fail(std::string("no offscreen surface: ") + SDL_GetError(), error);
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) return Fail(std::string("no software renderer: ") + SDL_GetError(), error);
        std::string why;
        drawer = SdlRenderer::Create(renderer, &why);
        if (!drawer) return Fail(why, error);
        drawer->KeepsPictures(false);  // captures come far apart: a kept picture would only go stale
        size = wanted;
        folder = Resources::AssetsFolder();
        return true;
    }

    // The frame as RGB24, or null; the caller frees it. Given the game's part of the surface, the
    // bars around it are drawn as a window draws them.
    SDL_Surface* Draw(Engine& engine, const SDL_Rect* part, std::string* error) {
        DrawList::Layout(engine.world);  // a capture comes between frames, after code may have moved things
        if (part) SDL_RenderSetViewport(renderer, part);
        drawer->DrawFrame(engine, part);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderFlush(renderer);
        // Without an alpha channel the file is a quarter smaller and written a third faster.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        if (!rgb) Fail(std::string("cannot convert the frame: ") + SDL_GetError(), error);
        return rgb;
    }

    std::vector<FittedLabel> FitLabels(Engine& engine) {
        DrawList::Layout(engine.world);
        return drawer->FitLabels(engine);
    }

    // Takes things down in reverse order of creation, since the drawer uses the renderer and the
    // renderer draws into the surface. The pointers are cleared so that a second call, or the
    // destructor after it, does nothing.
    void Release() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

private:
    // Drops whatever was built so far, so the next Prepare starts from nothing. SDL's error text
    // is already copied into why before Release makes further SDL calls.
    bool Fail(const std::string& why, std::string* error) {
        if (error) *error = why;
        Release();
        return false;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    glm::ivec2 size{0};
    std::filesystem::path folder;
    bool pngReady = false;
};

OffscreenTarget& Target() {
    static OffscreenTarget target;
    return target;
}

}  // namespace

namespace {

constexpr int kLargestSuperSize = 4;

// The laid-out frame at scale times the screen's size, in its window when inWindow (and the
// window has bars); the layout is the screen's again after.
SDL_Surface* DrawFrame(Engine& engine, int scale, bool inWindow, std::string* error) {
    const GameArea area = engine.GetBackend().WindowArea();
    const bool bars = inWindow && area.HasBars();
    const glm::ivec2 size = (bars ? area.window : area.size) * scale;
    if (area.size.x <= 0 || area.size.y <= 0 || size.x <= 0 || size.y <= 0) {
        if (error) *error = "the screen has no pixels to capture";
        return nullptr;
    }
    if (!Target().Prepare(size, error)) return nullptr;
    const glm::ivec2 at = area.origin * scale, drawn = area.size * scale;
    const SDL_Rect part{at.x, at.y, drawn.x, drawn.y};
    Screen::SetDrawScale(scale);
    SDL_Surface* rgb = Target().Draw(engine, bars ? &part : nullptr, error);
    Screen::SetDrawScale(1);
    if (scale != 1) DrawList::Layout(engine.world);
    return rgb;
}

}  // namespace

bool OffscreenRenderer::Capture(Engine& engine, const std::filesystem::path& png, std::string* error) {
    SDL_Surface* rgb = DrawFrame(engine, 1, true, error);
    if (!rgb) return false;
    const bool saved = PngWriter::Write(rgb, png, error);
    SDL_FreeSurface(rgb);
    return saved;
}

std::optional<Texture2D> OffscreenRenderer::Read(Engine& engine, int superSize, std::string* error) {
    if (superSize < 1 || superSize > kLargestSuperSize) {
        if (error) *error = "the size factor must be from 1 to " + std::to_string(kLargestSuperSize);
        return std::nullopt;
    }
    SDL_Surface* rgb = DrawFrame(engine, superSize, false, error);
    if (!rgb) return std::nullopt;
    Texture2D picture(rgb->w, rgb->h);
    const auto* from = static_cast<const std::uint8_t*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y)
        std::copy(from + static_cast<std::ptrdiff_t>(y) * rgb->pitch, from + static_cast<std::ptrdiff_t>(y) * rgb->pitch + rgb->w * 3,
                  picture.Pixels().begin() + static_cast<std::ptrdiff_t>(y) * rgb->w * 3);
    SDL_FreeSurface(rgb);
    return picture;
}

std::optional<std::vector<FittedLabel>> OffscreenRenderer::FitLabels(Engine& engine, std::string* error) {
    if (!Target().Prepare(engine.GetBackend().WindowArea().window, error)) return std::nullopt;
    return Target().FitLabels(engine);
}

void OffscreenRenderer::Release() { Target().Release(); }

}  // namespace engine

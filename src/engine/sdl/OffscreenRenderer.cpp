#include "engine/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/DrawList.h"
#include "engine/Engine.h"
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
        if (drawer && wanted == size && folder == SdlRenderer::AssetsFolder()) return true;
        Release();
        if (SDL_Init(0) != 0) return Fail(std::string("SDL cannot start: ") + SDL_GetError(), error);
        if (!pngReady) {
            IMG_Init(IMG_INIT_PNG);
            pngReady = true;
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, wanted.x, wanted.y, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return Fail(std::string("no offscreen surface: ") + SDL_GetError(), error);
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) return Fail(std::string("no software renderer: ") + SDL_GetError(), error);
        std::string why;
        drawer = SdlRenderer::Create(renderer, &why);
        if (!drawer) return Fail(why, error);
        size = wanted;
        folder = SdlRenderer::AssetsFolder();
        return true;
    }

    bool Draw(Engine& engine, const std::filesystem::path& png, std::string* error) {
        DrawList::Layout(engine.world);  // a capture comes between frames, after code may have moved things
        drawer->DrawFrame(engine);
        SDL_RenderFlush(renderer);
        // Without an alpha channel the file is a quarter smaller and written a third faster.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        if (!rgb) return Fail(std::string("cannot convert the frame: ") + SDL_GetError(), error);
        std::string why;
        const bool saved = PngWriter::Write(rgb, png, &why);
        SDL_FreeSurface(rgb);
        if (!saved) return Fail(why, error);
        return true;
    }

    void Release() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

private:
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

bool OffscreenRenderer::Capture(Engine& engine, const std::filesystem::path& png, std::string* error) {
    const glm::ivec2 size = engine.GetBackend().ScreenSize();
    if (size.x <= 0 || size.y <= 0) {
        if (error) *error = "the screen has no pixels to capture";
        return false;
    }
    return Target().Prepare(size, error) && Target().Draw(engine, png, error);
}

void OffscreenRenderer::Release() { Target().Release(); }

}  // namespace engine

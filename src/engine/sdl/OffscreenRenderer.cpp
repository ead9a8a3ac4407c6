#include "engine/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/Engine.h"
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
        drawer->DrawFrame(engine);
        SDL_RenderFlush(renderer);
        if (IMG_SavePNG(surface, png.string().c_str()) != 0)
            return Fail("cannot write " + png.string() + ": " + IMG_GetError(), error);
        return true;
    }

private:
    bool Fail(const std::string& why, std::string* error) {
        if (error) *error = why;
        Release();
        return false;
    }

    void Release() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    glm::ivec2 size{0};
    std::filesystem::path folder;
    bool pngReady = false;
};

}  // namespace

bool OffscreenRenderer::Capture(Engine& engine, const std::filesystem::path& png, std::string* error) {
    static OffscreenTarget canvas;
    const glm::ivec2 size = engine.GetBackend().ScreenSize();
    if (size.x <= 0 || size.y <= 0) {
        if (error) *error = "the screen has no pixels to capture";
        return false;
    }
    return canvas.Prepare(size, error) && canvas.Draw(engine, png, error);
}

}  // namespace engine

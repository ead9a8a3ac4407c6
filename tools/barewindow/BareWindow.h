#pragma once
// The window both window yardsticks open, the way a plain SDL program would open the game's: SDL's
// video and events, a centred 540 x 960 resizable high-DPI window and the renderer named, opened
// as the game opens it: "software" is SDL's software renderer drawing into the window's own
// surface (framebuffer acceleration off, as the game draws without a GPU), any other name SDL's
// render driver of that name (as "opengl") with vsync; the pending events are taken once.
// Present() shows what was drawn and prints "first frame presented after N ms" (from the start
// given) at once; the destructor ends as a plain SDL program does: the renderer, the window, SDL_Quit.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string_view>

class BareWindow {
public:
    static constexpr int kWidth = 540, kHeight = 960;  // points

    // Opens it; Renderer() is null, with the reason on stderr after the program's name, if it cannot.
    BareWindow(const char* program, std::string_view driver) {
        const bool software = driver == "software";
        if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Fail(program);
            return;
        }
        window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        const Uint32 flags =
            (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | SDL_RENDERER_PRESENTVSYNC;
        renderer = window ? SDL_CreateRenderer(window, DriverIndex(driver), flags) : nullptr;
        if (!renderer) {
            Fail(program);
            return;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }
    ~BareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }

    void Present(std::chrono::steady_clock::time_point start) const {
        SDL_RenderPresent(renderer);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("first frame presented after %.1f ms\n", elapsed.count());
        std::fflush(stdout);  // read by the start-up benchmark as the frame is shown
    }

    // The usage line's words for the renderer argument.
    static constexpr const char* kDrivers = "RENDERER (software, or an SDL render driver such as opengl)";

private:
    // SDL's index of the render driver of that name, -1 (the first that fits) if none has it.
    static int DriverIndex(std::string_view driver) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && driver == info.name) return i;
        }
        return -1;
    }
    void Fail(const char* program) const { std::fprintf(stderr, "%s: %s\n", program, SDL_GetError()); }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

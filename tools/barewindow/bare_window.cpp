// What the game's window start-up is measured against: a plain SDL program that starts SDL's video
// and events, opens a centred 540 x 960 resizable high-DPI window and an accelerated renderer with
// vsync (software if none opens): the same window and renderer flags as the game's. It takes the
// pending events once, clears to one colour, presents that one frame and prints "first frame
// presented after N ms" (from main) at once; then it ends as a plain SDL program does: destroys
// the renderer and the window, SDL_Quit, returns. No sound, fonts, pictures or store.
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
    const auto start = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 90, 141, 238, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("first frame presented after %.1f ms\n", elapsed.count());
    std::fflush(stdout);  // read by the start-up benchmark as the frame is shown
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

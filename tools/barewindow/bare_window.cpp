// bare_window RENDERER: the least a window start-up does: a plain SDL program that opens the
// game's window (BareWindow) with the renderer named, clears it to one colour, presents that one
// frame and ends. No sound, fonts, pictures or store.
#include <chrono>
#include <cstdio>

#include "BareWindow.h"

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_window %s\n", BareWindow::kDrivers);
        return 2;
    }
    const BareWindow bare("bare_window", argv[1]);
    if (!bare.Renderer()) return 1;
    SDL_SetRenderDrawColor(bare.Renderer(), 90, 141, 238, 255);
    SDL_RenderClear(bare.Renderer());
    bare.Present(start);
    return 0;
}

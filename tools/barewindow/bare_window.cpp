// What the game's window start-up is measured against: a plain SDL program that opens the game's
// window (BareWindow), clears it to one colour, presents that one frame and ends. No sound,
// fonts, pictures or store.
#include <chrono>

#include "BareWindow.h"

int main(int, char**) {
    const auto start = std::chrono::steady_clock::now();
    const BareWindow bare("bare_window");
    if (!bare.Renderer()) return 1;
    SDL_SetRenderDrawColor(bare.Renderer(), 90, 141, 238, 255);
    SDL_RenderClear(bare.Renderer());
    bare.Present(start);
    return 0;
}

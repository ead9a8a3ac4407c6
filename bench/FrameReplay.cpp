/*
 * Draws a recorded frame again on another renderer. The constructor remakes the textures that
 * existed before the frame, and Draw sets the starting state and runs the calls against the target
 * holding them. The recording is kept by reference, so it must outlive the replay.
 */
#include "FrameReplay.h"

namespace {

// Gives a fully set texture or null; one that fails halfway is destroyed here.
SDL_Texture* Remade(SDL_Renderer* renderer, const RecordedFrame::Texture& shot) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, shot.format, shot.access, shot.width, shot.height);
    if (!texture) return nullptr;
    // Rows are packed without padding: 100 pixels of 4 bytes make a pitch of 400.
    const int pitch = shot.width * SDL_BYTESPERPIXEL(shot.format);
    if (SDL_UpdateTexture(texture, nullptr, shot.pixels.data(), pitch) != 0 ||
        SDL_SetTextureBlendMode(texture, shot.blend) != 0 ||
        SDL_SetTextureScaleMode(texture, shot.scale) != 0 ||
        SDL_SetTextureColorMod(texture, shot.mod.r, shot.mod.g, shot.mod.b) != 0 ||
        SDL_SetTextureAlphaMod(texture, shot.mod.a) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace

FrameReplay::FrameReplay(const RecordedFrame& recorded, SDL_Renderer* renderer)
    : frame(recorded), target{renderer, std::vector<SDL_Texture*>(recorded.textures.size(), nullptr)} {
    for (std::size_t slot = 0; slot < frame.textures.size(); ++slot) {
        const RecordedFrame::Texture& shot = frame.textures[slot];
        // The slot stays null but keeps its place, so slot numbers match the recording's.
        if (shot.madeInFrame) continue;
        target.textures[slot] = Remade(renderer, shot);
        // Only the first failure is kept.
        if (!target.textures[slot] && problem.empty())
            problem = std::string("a texture cannot be made: ") + SDL_GetError();
    }
}

FrameReplay::~FrameReplay() {
    for (SDL_Texture* texture : target.textures)
        if (texture) SDL_DestroyTexture(texture);
}

void FrameReplay::Draw() {
    frame.start.Apply(target.renderer, frame.startTarget < 0 ? nullptr : target.textures[frame.startTarget]);
    for (const RecordedFrame::Call& call : frame.calls) call(target);
}

#pragma once
// A texture's part drawn by the renderer itself, with blending off, into a new target texture of
// a given size (stretched to it as SDL stretches), optionally read back as ARGB pixels; the
// target's drawing state (render target, clip, the source's modulation and blend mode) is kept.
// The stretch cache makes its stretches so, and the turning loop reads its texels so.
#include <vector>

#include <SDL_render.h>
#include <glm/glm.hpp>

namespace engine {

class UnblendedCopy {
public:
    // Null when source is not ARGB8888 or the renderer cannot make it; with pixels given, they are
    // filled (rows packed) or, on failure, left empty.
    static SDL_Texture* Make(SDL_Renderer* target, SDL_Texture* source, const SDL_Rect& part, glm::ivec2 size,
                             std::vector<Uint32>* pixels = nullptr);
    // Whether a quad (top left, top right, bottom right, bottom left) is a plain rotation of an
    // upright rect at least a pixel each way, not mirrored.
    static bool IsRotation(const glm::vec2& across, const glm::vec2& down);
};

}  // namespace engine

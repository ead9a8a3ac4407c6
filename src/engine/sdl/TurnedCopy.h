#pragma once
// Large pictures turned on SDL's software renderer by a loop of our own: SDL's software
// triangles (and its turned copy) spend about twenty nanoseconds a pixel on a turned textured
// quad, so the level's slowly turning rays and the spinning lucky wheel cost a frame dearly.
// The picture's texels are read back once and kept; each draw maps every pixel of the quad's
// bounds back into them (the nearest texel, as SDL's triangles take) into a scratch texture,
// which SDL then blends in one plain copy.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include <SDL_render.h>
#include <glm/glm.hpp>

namespace engine {

class TurnedCopy {
public:
    explicit TurnedCopy(SDL_Renderer* target) : target(target) {}
    ~TurnedCopy();
    TurnedCopy(const TurnedCopy&) = delete;
    TurnedCopy& operator=(const TurnedCopy&) = delete;

    // The texture's part up to uvMax over the quad (top left, top right, bottom right, bottom left
    // on screen), tinted by color; false, drawing nothing, when the quad is not a plain rotation
    // or the texels cannot be read. The target's drawing state is kept.
    bool Draw(SDL_Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMax,
              SDL_Color color);
    void EndFrame();  // drops the texels of the textures this frame and the last did not turn

private:
    struct Texels {
        std::vector<Uint32> pixels;  // ARGB, rows packed; empty when they could not be read
        glm::ivec2 size{0};
        std::int64_t lastUsed = 0;
    };
    const Texels* TexelsOf(SDL_Texture* texture);
    bool Read(SDL_Texture* texture, Texels& texels);
    bool FitScratch(glm::ivec2 size);

    SDL_Renderer* target;
    std::map<std::uintptr_t, Texels> texels;  // by the texture's mark
    SDL_Texture* scratch = nullptr;
    glm::ivec2 scratchSize{0};
    std::int64_t frame = 0;
};

}  // namespace engine

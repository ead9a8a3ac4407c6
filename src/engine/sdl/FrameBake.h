#pragma once
// A picture of what the target's viewport shows, kept in a texture of its size and copied back
// opaque in one go instead of drawing the items it was taken of; a flat veil can be laid over it
// (a dialogue's dim) by a loop of its own, several times cheaper than SDL's translucent fill and
// equal to it to the bit. It stands for the signature of the items it was taken of.
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/DrawSignature.h"

namespace engine {

class FrameBake {
public:
    explicit FrameBake(SDL_Renderer* target);
    ~FrameBake();
    FrameBake(const FrameBake&) = delete;
    FrameBake& operator=(const FrameBake&) = delete;

    bool Holds(const DrawSignature& what) const { return signature && *signature == what; }
    // Shown so long that the items it stands for should be drawn again, so that the caches keep
    // their textures for when it goes.
    bool Due() const;
    void KeepWarm() { shownSinceDrawn = 0; }
    // Reads the viewport as it stands, for what; false (and holding nothing) if it cannot.
    bool Take(DrawSignature what);
    // Copies it over the viewport, with veil (straight alpha; 0: none) blended on over area (in
    // the viewport's pixels).
    void Show(SDL_Color veil = {0, 0, 0, 0}, SDL_Rect area = {0, 0, 0, 0});
    void Drop() { signature.reset(); }
    std::size_t Takes() const { return takes; }  // how often it was taken: what a remake costs, counted

private:
    bool Fit(glm::ivec2 size);  // a texture of that size
    void Write(SDL_Color veil, const SDL_Rect& area);

    SDL_Renderer* target;
    Uint32 format;  // the target's own, so the copy back is a plain one
    SDL_Texture* texture = nullptr;
    glm::ivec2 size{0};
    std::vector<std::uint8_t> pixels;  // as taken, four bytes a pixel, rows packed
    std::optional<DrawSignature> signature;
    struct Veil {
        SDL_Color color;
        SDL_Rect area;
        bool operator==(const Veil& o) const {
            return color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
                   color.a == o.color.a && SDL_RectEquals(&area, &o.area);
        }
    };
    std::optional<Veil> written;  // the veil the texture holds the pixels under
    int shownSinceDrawn = 0;
    std::size_t takes = 0;
};

}  // namespace engine

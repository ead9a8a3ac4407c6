#pragma once
// Filled shapes (rounded rects, circles, ellipses) with anti-aliased edges as textures, made in
// their colour at the pixel size they are drawn at. An upright textured quad whose colour needs
// no modulation takes SDL's plain blit, far cheaper on the software renderer than blended
// triangles or a colour-modulated blit.
#include <cstdint>
#include <map>
#include <tuple>

#include <SDL_render.h>
#include <glm/glm.hpp>

namespace engine {

class ShapeMaskCache {
public:
    explicit ShapeMaskCache(SDL_Renderer* target) : target(target) {}
    ~ShapeMaskCache();
    ShapeMaskCache(const ShapeMaskCache&) = delete;
    ShapeMaskCache& operator=(const ShapeMaskCache&) = delete;

    // A rounded rect of that pixel size and corner radius (a circle when the radius is half of
    // a square's side), or an ellipse filling the size; null if SDL cannot make the texture.
    SDL_Texture* RoundedRect(glm::ivec2 pixels, float radius, SDL_Color color);
    SDL_Texture* Ellipse(glm::ivec2 pixels, SDL_Color color);
    void EndFrame();  // drops masks unused for a while

    static float RoundedRectCoverage(glm::vec2 p, glm::vec2 half, float radius);  // 0..1 of the pixel at p (from the centre)
    static float EllipseCoverage(glm::vec2 p, glm::vec2 half);

private:
    struct Mask {
        SDL_Texture* texture;
        std::int64_t lastUsed;
    };
    using Key = std::tuple<int, int, int, bool, std::uint32_t>;  // width, height, radius in quarter pixels, ellipse, RGBA
    template <class Coverage>
    SDL_Texture* Get(Key key, SDL_Color color, Coverage coverage);

    SDL_Renderer* target;
    std::map<Key, Mask> masks;
    std::int64_t frame = 0;
};

}  // namespace engine

#pragma once
// Textures that the software renderer copies at a size other than their own, stretched once to
// that size and kept while they are drawn so: SDL's software renderer blits a texture 1:1 far
// faster than it scales one (a scaled, blended copy stretches into a scratch surface on every
// draw). The stretch is SDL's own, so the copy shows the same pixels.
#include <cstdint>
#include <map>
#include <tuple>

#include <SDL_render.h>
#include <glm/glm.hpp>

namespace engine {

class StretchCache {
public:
    explicit StretchCache(SDL_Renderer* target) : target(target) {}
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    // part of source stretched to size pixels, to be copied 1:1 with source's blend mode; null (copy
    // it scaled) the first time it is asked for, when source is not ARGB8888 or when the renderer
    // cannot make it. The target's drawing state is kept.
    SDL_Texture* Get(SDL_Texture* source, const SDL_Rect& part, glm::ivec2 size);
    void EndFrame();  // drops the stretches that this frame and the last did not use
    // A number naming the texture (not its address, which a later texture may reuse), for every
    // cache that keeps something made of one.
    static std::uintptr_t MarkOf(SDL_Texture* source);

private:
    struct Stretch {
        SDL_Texture* texture;
        std::int64_t lastUsed;
        bool tried;  // made, or found impossible: a size seen only once (one capture, a passing size) costs nothing
    };
    // The source's mark, its part, the size.
    using Key = std::tuple<std::uintptr_t, int, int, int, int, int, int>;
    SDL_Texture* Make(SDL_Texture* source, const SDL_Rect& part, glm::ivec2 size);

    SDL_Renderer* target;
    std::map<Key, Stretch> stretches;
    static inline std::uintptr_t marks = 0;
    std::int64_t frame = 0;
};

}  // namespace engine

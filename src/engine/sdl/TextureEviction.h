#pragma once
// Drops the cached textures that no frame has used for a while; the caches share this rule.
#include <SDL.h>

#include <cstdint>
#include <iterator>

namespace engine {

constexpr std::int64_t kTextureKeepFrames = 300;  // five seconds unused at 60 frames a second

// entries maps keys to values with `texture` and `lastUsed`.
template <class Map>
void EvictUnusedTextures(Map& entries, std::int64_t frame) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed < kTextureKeepFrames) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = entries.erase(it);
    }
}

}  // namespace engine

#pragma once
// Drops the cached textures that no frame has used for a while; the caches share this rule.
#include <SDL.h>

#include <cstdint>
#include <iterator>

namespace engine {

constexpr std::int64_t kTextureKeepFrames = 300;  // five seconds unused at 60 frames a second

// entries maps keys to values with `texture` and `lastUsed`; called as frame moves on to the next,
// it drops the entries that the last keep - 1 frames did not use.
template <class Map>
void EvictUnusedTextures(Map& entries, std::int64_t frame, std::int64_t keep = kTextureKeepFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed < keep) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = entries.erase(it);
    }
}

}  // namespace engine

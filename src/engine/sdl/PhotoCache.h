#pragma once
// Pictures made at run time (Texture2D, such as a screenshot) as textures, uploaded once per
// picture and kept while they are drawn.
#include <cstdint>
#include <map>
#include <memory>

#include <SDL_render.h>

#include "engine/Texture2D.h"

namespace engine {

class PhotoCache {
public:
    explicit PhotoCache(SDL_Renderer* target) : target(target) {}
    ~PhotoCache();
    PhotoCache(const PhotoCache&) = delete;
    PhotoCache& operator=(const PhotoCache&) = delete;

    SDL_Texture* Get(const std::shared_ptr<const Texture2D>& picture);  // null if it cannot be uploaded
    void EndFrame();                                                    // drops pictures unused for a while

private:
    struct Upload {
        std::weak_ptr<const Texture2D> source;  // a new picture at a freed address is not mistaken for it
        SDL_Texture* texture;
        std::int64_t lastUsed;
    };
    SDL_Renderer* target;
    std::map<const Texture2D*, Upload> uploads;
    std::int64_t frame = 0;
};

}  // namespace engine

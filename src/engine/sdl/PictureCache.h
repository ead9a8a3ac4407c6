#pragma once
// The art kit's SVG pictures as textures, rasterised by SDL2_image at the pixel size they are
// drawn at (in small size steps) and tinted by their colour, kept while they are in use. A picture that cannot be loaded
// is logged once, naming its file, and reads as missing from then on.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <SDL_render.h>
#include <glm/glm.hpp>

namespace engine {

class PictureCache {
public:
    // folder holds <name>.svg; a name with a folder part ("ads/wheel") is beside it, in folder's parent
    PictureCache(SDL_Renderer* target, std::filesystem::path folder);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Rasterised to fit about that size, keeping its shape (the texture's size tells it), each
    // channel multiplied by tint's; null when missing.
    SDL_Texture* Get(const std::string& name, glm::vec2 pixels, SDL_Color tint);
    void EndFrame();                                              // drops sizes unused for a while
    // The SVG file a name stands for, with folder as the cache's folder.
    static std::filesystem::path FileOf(const std::filesystem::path& folder, const std::string& name);

private:
    struct Source {
        std::string svg;  // empty when the picture cannot be loaded
    };
    struct Raster {
        SDL_Texture* texture;
        std::int64_t lastUsed;
    };
    Source& SourceOf(const std::string& name);
    void Refuse(const std::string& name, Source& source, const std::string& why);  // logs once, then reads as missing

    SDL_Renderer* target;
    std::filesystem::path folder;
    std::map<std::string, Source, std::less<>> sources;
    std::map<std::tuple<std::string, int, int, std::uint32_t>, Raster> rasters;  // name, width, height, RGBA
    std::int64_t frame = 0;
};

}  // namespace engine

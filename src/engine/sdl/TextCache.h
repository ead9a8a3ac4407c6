#pragma once
// Text labels in the bundled typeface as textures, rendered by SDL2_ttf in their colour and
// reused across frames while they are in use. Each pixel size has a font of its own, opened from
// the typeface's bytes read once, so SDL2_ttf's glyph cache of a size lasts.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <SDL_render.h>
#include <SDL_ttf.h>

#include "engine/sdl/FontLibrary.h"

namespace engine {

class TextCache {
public:
    enum class Align { Left, Center, Right };  // of the lines of a several-line label
    struct Label {
        SDL_Texture* texture;  // null for an empty text
        int width;             // pixels
        int height;
        std::int64_t lastUsed;
    };

    // Opens the font; null, with *error naming the file, when it is missing or unreadable.
    static std::unique_ptr<TextCache> Open(SDL_Renderer* target, const std::filesystem::path& font, const FontLibrary& ttf,
                                           std::string* error);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label in that colour (its alpha is the caller's to apply); pixelSize is the em in pixels.
    const Label& Get(const std::string& text, int pixelSize, Align align, SDL_Color color);
    void EndFrame();  // drops labels unused for a while

private:
    TextCache(SDL_Renderer* target, const FontLibrary& ttf, std::string typeface)
        : target(target), ttf(ttf), typeface(std::move(typeface)) {}
    TTF_Font* FontOfSize(int pixelSize);  // null (logged once a size) when it cannot be opened
    Label Render(const std::string& text, int pixelSize, Align align, SDL_Color color);

    SDL_Renderer* target;
    const FontLibrary& ttf;
    std::string typeface;  // the font file's bytes, which the fonts read from
    struct SizedFont {
        TTF_Font* font;  // null where it could not be opened
        std::int64_t lastUsed;
    };
    std::map<int, SizedFont> fonts;  // by pixel size; sizes unused for a while are closed
    std::map<std::tuple<std::string, int, Align, std::uint32_t>, Label> labels;  // text, size, align, RGB
    std::int64_t frame = 0;
};

}  // namespace engine

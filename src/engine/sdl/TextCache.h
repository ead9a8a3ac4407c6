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
#include <vector>

#include <SDL_render.h>
#include <SDL_ttf.h>
#include <glm/glm.hpp>

#include "engine/Text.h"
#include "engine/sdl/FontLibrary.h"

namespace engine {

class TextCache {
public:
    enum class Align { Left, Center, Right };  // of the lines of a several-line label
    struct Label {
        SDL_Texture* texture;  // null for an empty text
        int width;             // pixels
        int height;
        int pixelSize;  // as drawn: a shrinking fit may have taken it below the asked size
        int lines;
        std::int64_t lastUsed;
    };
    // How a label is made to fit its box (pixels); Text::Fit::None leaves it as asked.
    struct Fitting {
        Text::Fit fit = Text::Fit::None;
        glm::ivec2 box{0};
        int smallestPixelSize = 1;
    };

    // Opens the font; null, with *error naming the file, when it is missing or unreadable.
    static std::unique_ptr<TextCache> Open(SDL_Renderer* target, const std::filesystem::path& font, const FontLibrary& ttf,
                                           std::string* error);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label in that colour (its alpha is the caller's to apply); pixelSize is the em in pixels.
    // With a fitting, the label is broken at spaces and shrunk as it asks, and kept so.
    const Label& Get(const std::string& text, int pixelSize, Align align, SDL_Color color, Fitting fitting);
    void EndFrame();  // drops labels unused for a while

private:
    TextCache(SDL_Renderer* target, const FontLibrary& ttf, std::string typeface)
        : target(target), ttf(ttf), typeface(std::move(typeface)) {}
    TTF_Font* FontOfSize(int pixelSize);  // null (logged once a size) when it cannot be opened
    Label Render(const std::string& text, int pixelSize, Align align, SDL_Color color);
    struct Layout {
        std::string text;  // with the line breaks the fit chose
        int pixelSize;
        int lines;
    };
    Layout Fit(const std::string& text, int pixelSize, const Fitting& fitting);
    std::vector<std::string> Lines(TTF_Font* font, const std::string& text, bool wrap, int width);
    glm::ivec2 Measure(TTF_Font* font,
                       const std::vector<std::string>& lines);  // as the wrapped render draws them

    SDL_Renderer* target;
    const FontLibrary& ttf;
    std::string typeface;  // the font file's bytes, which the fonts read from
    struct SizedFont {
        TTF_Font* font;  // null where it could not be opened
        std::int64_t lastUsed;
    };
    std::map<int, SizedFont> fonts;  // by pixel size; sizes unused for a while are closed
    // text, size, align, RGB, and the fit: kind, box width and height, smallest size
    using Key = std::tuple<std::string, int, Align, std::uint32_t, Text::Fit, int, int, int>;
    std::map<Key, Label> labels;
    std::int64_t frame = 0;
};

}  // namespace engine

#include "engine/sdl/TextCache.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FileBytes.h"
#include "engine/sdl/TextureEviction.h"

namespace engine {

namespace {
constexpr int kLargestPixelSize = 1024;
constexpr int kCheckedPixelSize = 48;  // opened at start to tell an unreadable font early
}  // namespace

std::unique_ptr<TextCache> TextCache::Open(SDL_Renderer* target, const std::filesystem::path& font,
                                           const FontLibrary& ttf, std::string* error) {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(font, missing)) {
        if (error) *error = "missing font " + font.string();
        return nullptr;
    }
    std::optional<std::string> bytes = FileBytes::Read(font);
    if (!bytes || bytes->empty()) {
        if (error) *error = "font " + font.string() + " cannot be read";
        return nullptr;
    }
    std::unique_ptr<TextCache> cache(new TextCache(target, ttf, std::move(*bytes)));
    // The font opened for this check stays in the map like one of any other size, and is closed if
    // it goes unused.
    if (!cache->FontOfSize(kCheckedPixelSize)) {
        if (error) *error = "font " + font.string() + " cannot be loaded: " + SDL_GetError();
        return nullptr;
    }
    return cache;
}

// The fonts are closed in the body because the bytes they read from, a member, are destroyed only
// after it. The textures belong to the renderer, so the cache has to go before the renderer does.
TextCache::~TextCache() {
    for (auto& [key, label] : labels)
        if (label.texture) SDL_DestroyTexture(label.texture);
    for (auto& [size, sized] : fonts)
        if (sized.font) ttf.closeFont(sized.font);
}

TTF_Font* TextCache::FontOfSize(int pixelSize) {
    auto it = fonts.find(pixelSize);
    if (it == fonts.end()) {
        // SDL reads these bytes in place and does not copy them, so typeface must stay unchanged
        // while a font is open. The 1 passed to the open call hands the stream over to the font,
        // which frees it on closing.
        SDL_RWops* bytes = SDL_RWFromConstMem(typeface.data(), static_cast<int>(typeface.size()));
        TTF_Font* font = bytes ? ttf.openFontRW(bytes, 1, pixelSize) : nullptr;
        if (!font) Debug::Log("Font of " + std::to_string(pixelSize) + " pixels cannot be opened: " + SDL_GetError());
        // Unhinted, as phones draw text: at these sizes hinting changes little on screen but runs
        // the font's TrueType programs for every glyph, most of a label's raster time.
        if (font) ttf.setHinting(font, TTF_HINTING_NONE);
        // A null font is stored too, which keeps the log to one line until the size is evicted and
        // asked for again.
        it = fonts.emplace(pixelSize, SizedFont{font, frame}).first;
    }
    it->second.lastUsed = frame;
    return it->second.font;
}

const TextCache::Label& TextCache::Get(const std::string& text, int pixelSize, Align align, SDL_Color color,
                                       Fitting fitting) {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    if (fitting.fit == Text::Fit::None) fitting = {};  // one entry, whatever box it is drawn in
    const SDL_Color opaque{color.r, color.g, color.b, 255};
    const std::uint32_t rgb = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    const Key key{text,        pixelSize,     align,         rgb,
                  fitting.fit, fitting.box.x, fitting.box.y, fitting.smallestPixelSize};
    auto it = labels.find(key);
    if (it == labels.end()) {
        const Layout layout = Fit(text, pixelSize, fitting);
        Label label = Render(layout.text, layout.pixelSize, align, opaque);
        label.lines = layout.lines;
        it = labels.emplace(key, label).first;
    }
    it->second.lastUsed = frame;
    return it->second;
}

// The largest size from pixelSize down that fits the box, with the lines broken at spaces where
// the fit wraps; the smallest allowed size when none does (and the text as wrapped there).
TextCache::Layout TextCache::Fit(const std::string& text, int pixelSize, const Fitting& fitting) {
    const int lineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (fitting.fit == Text::Fit::None || text.empty()) return {text, pixelSize, lineCount};
    const bool wrap = fitting.fit != Text::Fit::Shrink;
    const bool shrink = fitting.fit != Text::Fit::Wrap;
    const int smallest = std::clamp(fitting.smallestPixelSize, 1, pixelSize);
    int size = pixelSize;
    for (;;) {
        TTF_Font* font = FontOfSize(size);
        if (!font) return {text, pixelSize, lineCount};
        const std::vector<std::string> lines = Lines(font, text, wrap, fitting.box.x);
        const glm::ivec2 measured = Measure(font, lines);
        // One line fits when its em does (the font's line box overhangs it a little, empty);
        // several lines must fit with their line spacing.
        const int height = lines.size() == 1 ? size : measured.y;
        const bool fits = measured.x <= fitting.box.x && height <= fitting.box.y;
        if (fits || !shrink || size == smallest) {
            std::string joined;
            for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
            return {joined, size, static_cast<int>(lines.size())};
        }
        // Glyphs scale with the size, so the overflow says roughly how far to go; a step of at
        // least one pixel (or a few percent, where wrapping makes the ratio an estimate) ends it.
        const float ratio = std::min(static_cast<float>(fitting.box.x) / std::max(measured.x, 1),
                                     static_cast<float>(fitting.box.y) / std::max(measured.y, 1));
        const int estimate =
            wrap ? static_cast<int>(size * std::max(ratio, 0.96f)) : static_cast<int>(size * ratio);
        size = std::max(smallest, std::min(size - 1, estimate));
    }
}

// The text's own lines, each broken further at spaces to stay within width when wrapping; a word
// wider than width keeps a line of its own.
std::vector<std::string> TextCache::Lines(TTF_Font* font, const std::string& text, bool wrap, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        std::size_t word = 0;
        while (wrap && word <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', word), paragraph.size());
            const std::string candidate =
                (line.empty() ? "" : line + " ") + paragraph.substr(word, space - word);
            int w = 0, h = 0;
            ttf.sizeUtf8(font, candidate.c_str(), &w, &h);
            if (w > width && !line.empty()) {
                lines.push_back(line);
                line = paragraph.substr(word, space - word);
            } else {
                line = candidate;
            }
            word = space + 1;
        }
        lines.push_back(wrap ? line : paragraph);
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

glm::ivec2 TextCache::Measure(TTF_Font* font, const std::vector<std::string>& lines) {
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        ttf.sizeUtf8(font, line.c_str(), &w, &h);
        widest = std::max(widest, w);
    }
    const int count = static_cast<int>(lines.size());
    return {widest, ttf.fontHeight(font) + ttf.fontLineSkip(font) * (count - 1)};
}

TextCache::Label TextCache::Render(const std::string& text, int pixelSize, Align align, SDL_Color color) {
    Label label{nullptr, 0, 0, pixelSize, 1, frame};
    TTF_Font* font = text.empty() ? nullptr : FontOfSize(pixelSize);
    if (!font) return label;
    SDL_Surface* surface = nullptr;
    if (text.find('\n') == std::string::npos) {
        surface = ttf.renderBlended(font, text.c_str(), color);
    } else {
        ttf.setWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
        surface = ttf.renderBlendedWrapped(font, text.c_str(), color, 0);  // 0: break at newlines only
    }
    if (surface) label.texture = SDL_CreateTextureFromSurface(target, surface);
    if (label.texture) {
        label.width = surface->w;
        label.height = surface->h;
        SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(label.texture, SDL_ScaleModeLinear);
    } else {
        Debug::Log("Text \"" + text + "\" cannot be rendered: " + std::string(SDL_GetError()));
    }
    SDL_FreeSurface(surface);
    return label;
}

void TextCache::EndFrame() {
    ++frame;
    EvictUnusedTextures(labels, frame);
    // A size only an animation passed through is closed like its labels; its glyphs go with it.
    std::erase_if(fonts, [this](const auto& entry) {
        // With a limit of 300, a size last used in frame 10 is closed when the counter reaches
        // 310.
        const bool unused = frame - entry.second.lastUsed >= kTextureKeepFrames;
        if (unused && entry.second.font) ttf.closeFont(entry.second.font);
        return unused;
    });
}

}  // namespace engine

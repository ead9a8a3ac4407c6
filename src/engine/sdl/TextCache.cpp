/*
 * Turns strings into textures and keeps each one for as long as frames keep asking for it. Get
 * looks a label up by text, clamped size, alignment and RGB, and on a miss Render draws it with
 * the font that FontOfSize opens or finds for that size. Labels and fonts carry the number of the
 * frame that last used them, and EndFrame, which is to be called once a frame, moves that number
 * on and drops what has gone stale. Failures are stored like successes, so a text or size that
 * cannot be made is not tried again on every frame.
 */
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

const TextCache::Label& TextCache::Get(const std::string& text, int pixelSize, Align align, SDL_Color color) {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    // Alpha is left out of both the rendering and the key, so a label that fades reuses one
    // texture instead of making one per alpha step.
    const SDL_Color opaque{color.r, color.g, color.b, 255};
    // Packed as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
    const std::uint32_t rgb = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    const auto key = std::make_tuple(text, pixelSize, align, rgb);
    auto it = labels.find(key);
    // The returned reference points into the map, whose entries do not move when others are added;
    // it holds until EndFrame evicts the label.
    if (it == labels.end()) it = labels.emplace(key, Render(text, pixelSize, align, opaque)).first;
    it->second.lastUsed = frame;
    return it->second;
}

TextCache::Label TextCache::Render(const std::string& text, int pixelSize, Align align, SDL_Color color) {
    // An empty text or a failure returns this label as it is, with no texture and zero size.
    Label label{nullptr, 0, 0, frame};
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
    // A texture exists only if the surface did, so its size can be read here without another
    // check.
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

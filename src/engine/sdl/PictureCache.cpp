#include "engine/sdl/PictureCache.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/FileBytes.h"
#include "engine/sdl/ImageLibrary.h"
#include "engine/sdl/TextureEviction.h"
#include "engine/sdl/TextureWriter.h"

namespace engine {

namespace {

constexpr int kSizeStep = 4;         // pixels: rasters are made for sizes rounded up to this
constexpr int kLargest = 2048;

int Bucket(float pixels) {
    const int wanted = static_cast<int>(std::ceil(std::max(pixels, 1.0f) / kSizeStep)) * kSizeStep;
    return std::min(wanted, kLargest);
}

// Null, with why in *error, when the picture cannot be read.
SDL_Surface* Rasterise(const std::string& svg, int width, int height, std::string* error) {
    const ImageLibrary* image = ImageLibrary::Get(error);
    if (!image) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = stream ? image->loadSizedSvg(stream, width, height) : nullptr;  // leaves the stream open
    if (!surface) *error = SDL_GetError();
    if (stream) SDL_RWclose(stream);
    return surface;
}

// Each byte value times a tint channel's, over 255 (rounded down), for every value at once.
struct ChannelTable {
    Uint8 times[256];
    explicit ChannelTable(Uint8 tint) {
        for (unsigned v = 0; v < 256; ++v) times[v] = static_cast<Uint8>(v * tint / 255u);
    }
};

// The RGBA raster's pixels in ARGB, each channel multiplied by the tint's, in one pass.
void WriteTinted(const SDL_Surface* rgba, SDL_Color tint, Uint8* pixels, int pitch) {
    const ChannelTable r(tint.r), g(tint.g), b(tint.b), a(tint.a);
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* in = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;  // R, G, B, A bytes
        auto* out = reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < rgba->w; ++x, in += 4)
            out[x] = (Uint32{a.times[in[3]]} << 24) | (Uint32{r.times[in[0]]} << 16) | (Uint32{g.times[in[1]]} << 8) |
                     b.times[in[2]];
    }
}

// A texture of the raster, tinted; takes the raster. Null when no texture can be made.
SDL_Texture* TintedTexture(SDL_Renderer* target, SDL_Surface* raster, SDL_Color tint) {
    SDL_Surface* rgba = raster && raster->format->format != SDL_PIXELFORMAT_RGBA32
                            ? SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0)
                            : raster;
    if (rgba != raster) SDL_FreeSurface(raster);
    if (!rgba) return nullptr;
    SDL_Texture* texture = WrittenTexture(target, rgba->w, rgba->h,
                                          [&](Uint8* pixels, int pitch) { WriteTinted(rgba, tint, pixels, pitch); });
    SDL_FreeSurface(rgba);
    return texture;
}

std::uint32_t Packed(SDL_Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path pictures)
    : target(renderer), folder(std::move(pictures)) {}

PictureCache::~PictureCache() {
    for (auto& [key, raster] : rasters)
        if (raster.texture) SDL_DestroyTexture(raster.texture);
}

// "coin" is the art kit's assets/pictures/coin.svg; "ads/wheel" names assets/ads/wheel.svg.
std::filesystem::path PictureCache::FileOf(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path file = name + ".svg";
    return (name.find('/') == std::string::npos ? folder : folder.parent_path()) / file;
}

PictureCache::Source& PictureCache::SourceOf(const std::string& name) {
    if (auto it = sources.find(name); it != sources.end()) return it->second;
    Source& source = sources[name];
    const std::optional<std::string> svg = FileBytes::Read(FileOf(folder, name));
    if (svg) source.svg = *svg;
    if (source.svg.empty()) Refuse(name, source, svg ? "is empty" : "is missing");
    return source;
}

void PictureCache::Refuse(const std::string& name, Source& source, const std::string& why) {
    Debug::Log("Picture " + FileOf(folder, name).string() + " " + why + "; drawing its shape instead");
    source.svg.clear();
}

SDL_Texture* PictureCache::Get(const std::string& name, glm::vec2 pixels, SDL_Color tint) {
    Source& source = SourceOf(name);
    if (source.svg.empty()) return nullptr;
    const auto key = std::make_tuple(name, Bucket(pixels.x), Bucket(pixels.y), Packed(tint));
    if (auto it = rasters.find(key); it != rasters.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    std::string why;
    SDL_Surface* raster = Rasterise(source.svg, std::get<1>(key), std::get<2>(key), &why);
    if (!raster) {
        Refuse(name, source, "cannot be read: " + why);
        return nullptr;
    }
    SDL_Texture* texture = TintedTexture(target, raster, tint);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        // Kept as an empty entry so that the failure is logged once per size, not once per frame.
        Debug::Log("Picture " + name + " cannot be rasterised: " + std::string(SDL_GetError()));
    }
    rasters.emplace(key, Raster{texture, frame});
    return texture;
}

void PictureCache::EndFrame() {
    ++frame;
    EvictUnusedTextures(rasters, frame);
}

}  // namespace engine

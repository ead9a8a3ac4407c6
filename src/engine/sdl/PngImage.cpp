/*
 * Loads an image through SDL2_image, converts it to ARGB8888 and copies it into a vector, so the
 * result outlives SDL's surfaces.
 */
#include "engine/sdl/PngImage.h"

#include <SDL.h>
#include <string>

#include "engine/sdl/ImageLibrary.h"

namespace engine {

std::optional<PngImage> PngImage::Load(const std::filesystem::path& file, std::string* error) {
    std::string why;
    const ImageLibrary* library = ImageLibrary::Get(&why);
    SDL_Surface* loaded = library ? library->load(file.string().c_str()) : nullptr;
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // Freeing null is harmless, so a failure at any step above falls through to the single check
    // below.
    SDL_FreeSurface(loaded);
    if (!argb) {
        if (error) *error = "cannot read " + file.string() + ": " + (library ? SDL_GetError() : why);
        return std::nullopt;
    }
    PngImage image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    // Dropping each row's padding is what lets At index by y * width + x: in a 10-pixel-wide
    // image, (3, 2) is element 23.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

}  // namespace engine

/*
 * Write opens the file and owns its handle, while Encode streams the surface's rows through libpng
 * and reports only success or failure.
 */
#include "engine/sdl/PngWriter.h"

#include <png.h>

#include <cstdio>

namespace engine {

namespace {

// libpng reports failures by longjmp, so this part keeps to plain C objects.
bool Encode(const SDL_Surface* rgb, std::FILE* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error in any libpng call below jumps back here with a nonzero value, so this branch
    // cleans up for all of them.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    // One fixed filter spares libpng from comparing several for each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb->w), static_cast<png_uint_32>(rgb->h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto* pixels = static_cast<const png_byte*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y) png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * rgb->pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngWriter::Write(const SDL_Surface* rgb24, const std::filesystem::path& file, std::string* error) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    const bool encoded = Encode(rgb24, out);
    // Closing flushes the buffered bytes, so a full disk may show up only here. It runs even after
    // a failed Encode, so the handle is not leaked.
    const bool closed = std::fclose(out) == 0;
    if (encoded && closed) return true;
    if (error) *error = "cannot write " + file.string();
    return false;
}

}  // namespace engine

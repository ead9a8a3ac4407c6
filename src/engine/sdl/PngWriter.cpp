#include "engine/sdl/PngWriter.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>

#include "engine/Files.h"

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
    // Never through a link or into a FIFO: the name may come from outside, and a dangling link
    // would have the file created wherever it points.
    std::string refusal;
    const int fd = Files::OpenRegular(file, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, &refusal);
    std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out) {
        if (fd >= 0) ::close(fd);
        if (error) *error = fd < 0 ? refusal : "cannot write " + file.string();
        return false;
    }
    const bool encoded = Encode(rgb24, out);
    const bool closed = std::fclose(out) == 0;
    if (encoded && closed) return true;
    if (error) *error = "cannot write " + file.string();
    return false;
}

}  // namespace engine

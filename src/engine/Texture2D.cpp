/*
 * Stores RGB pixels in one tightly packed byte array, copies clipped rectangles between pictures,
 * and converts to and from PNG through libpng. Every index follows from row * width + column,
 * times 3.
 */
#include "engine/Texture2D.h"

#include <png.h>

#include <algorithm>

namespace engine {

// Negative sizes become 0. The members are declared in this order, so pixels is sized from the
// clamped values.
Texture2D::Texture2D(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<std::size_t>(width) * height * 3) {}

// The caller must keep x and y in range. In a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) *
// 3 = 27.
std::uint32_t Texture2D::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{pixels[i]} << 16) | (std::uint32_t{pixels[i + 1]} << 8) | pixels[i + 2];
}

void Texture2D::ReadPixels(const Texture2D& source, int x, int y, int w, int h, int atX, int atY) {
    // Bounds are in source coordinates; x - atX is the column that lands on destination column 0.
    // With x = 10 and atX = -3, copying starts at source column 13.
    const int left = std::max({0, x, x - atX});
    const int top = std::max({0, y, y - atY});
    const int right = std::min({x + w, source.width, width - atX + x});
    const int bottom = std::min({y + h, source.height, height - atY + y});
    // A negative width would break the copy below; an empty row range just skips the loop.
    if (right <= left) return;
    for (int row = top; row < bottom; ++row) {
        const auto from = source.pixels.begin() + (static_cast<std::ptrdiff_t>(row) * source.width + left) * 3;
        const auto to = pixels.begin() + (static_cast<std::ptrdiff_t>(row - y + atY) * width + (left - x + atX)) * 3;
        std::copy(from, from + static_cast<std::ptrdiff_t>(right - left) * 3, to);
    }
}

// libpng's simplified interface: no longjmp reaches this code.
std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (pixels.empty()) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer, this call only reports the size needed.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

std::optional<Texture2D> Texture2D::LoadPNG(const std::filesystem::path& file, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&](const std::string& why) -> std::optional<Texture2D> {
        png_image_free(&image);
        if (error) *error = "cannot read " + file.string() + ": " + why;
        return std::nullopt;
    };
    if (!png_image_begin_read_from_file(&image, file.c_str())) return fail(image.message);
    image.format = PNG_FORMAT_RGB;
    Texture2D picture(static_cast<int>(image.width), static_cast<int>(image.height));
    // With no background given, transparent pixels blend onto the buffer, which starts black.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return fail(image.message);
    return picture;
}

}  // namespace engine

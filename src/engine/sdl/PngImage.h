#pragma once
// A PNG file's pixels as 32-bit 0xAARRGGBB values, read by SDL2_image: for checking captured
// frames (golden images) and for reading back a screenshot.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PngImage {
public:
    // The image in file; nullopt, with the reason in *error (when given), if it cannot be read.
    static std::optional<PngImage> Load(const std::filesystem::path& file, std::string* error = nullptr);

    int Width() const { return width; }
    int Height() const { return height; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }  // 0xAARRGGBB

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace engine

#pragma once
// A picture in memory, 24-bit RGB (8 bits a channel, no alpha, no mipmaps), rows from the top:
// what reading the screen's pixels gives, and what PNG files are encoded from and decoded into.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int width, int height);  // black

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }  // width x height x 3 bytes
    std::vector<std::uint8_t>& Pixels() { return pixels; }
    std::uint32_t At(int x, int y) const;  // 0xRRGGBB

    // Copies the rect (x, y, w, h) of source to (atX, atY), as far as both pictures reach.
    void ReadPixels(const Texture2D& source, int x, int y, int w, int h, int atX, int atY);

    std::vector<std::uint8_t> EncodeToPNG() const;  // empty if the picture has no pixels
    // The picture in a PNG file; nullopt, with the reason in *error (when given), if it cannot be read.
    static std::optional<Texture2D> LoadPNG(const std::filesystem::path& file, std::string* error = nullptr);

    friend bool operator==(const Texture2D&, const Texture2D&) = default;

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace engine

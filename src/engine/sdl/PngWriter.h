#pragma once
// Writes an RGB24 surface as a PNG with fast compression: screenshots are written at once,
// where a smaller file would not be worth the wait.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

class PngWriter {
public:
    // False, with *error naming the file, when it cannot be written.
    static bool Write(const SDL_Surface* rgb24, const std::filesystem::path& file, std::string* error);
};

}  // namespace engine

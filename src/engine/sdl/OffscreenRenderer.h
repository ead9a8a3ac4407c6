#pragma once
// Renders the engine's current frame into a PNG file with SDL's software renderer on a surface.
// Only SDL's core, SDL2_ttf and SDL2_image are started: the video subsystem stays off, so a
// screenshot costs neither a display nor the GL stack.
#include <filesystem>
#include <string>

namespace engine {

class Engine;

class OffscreenRenderer {
public:
    // Lays out and draws the frame at the backend's screen size and writes it to png;
    // false, with the reason in *error (when given), if it cannot.
    static bool Capture(Engine& engine, const std::filesystem::path& png, std::string* error);
    // Frees the surface, renderer and their picture, shape and text caches (kept between
    // captures); the next capture makes them again.
    static void Release();
};

}  // namespace engine

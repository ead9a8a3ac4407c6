#pragma once
// Renders the engine's current frame with SDL's software renderer on a surface, into a PNG file
// or into memory. Only SDL's core, SDL2_ttf and SDL2_image are started: the video subsystem
// stays off, so a frame costs neither a display nor the GL stack.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/sdl/FittedLabel.h"

namespace engine {

class Engine;

class OffscreenRenderer {
public:
    // Lays out and draws the frame as the backend's window shows it (the screen, and the bars
    // beside or above it where the window is wider or taller than the game) and writes it to png;
    // false, with the reason in *error (when given), if it cannot.
    static bool Capture(Engine& engine, const std::filesystem::path& png, std::string* error);
    // The frame drawn at superSize (1 to 4) times the screen's size each way, without bars, as RGB pixels;
    // nullopt, with the reason in *error (when given), if it cannot be drawn.
    static std::optional<Texture2D> Read(Engine& engine, int superSize, std::string* error);
    // The laid-out frame's showing labels as the software renderer fits them at the screen's
    // size; nullopt, with the reason in *error (when given), if there is no renderer.
    static std::optional<std::vector<FittedLabel>> FitLabels(Engine& engine, std::string* error);
    // Frees the surface, renderer and their picture, shape and text caches (kept between
    // captures); the next capture makes them again.
    static void Release();
};

}  // namespace engine

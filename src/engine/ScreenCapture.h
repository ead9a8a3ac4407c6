#pragma once
// Pictures of the frame: its pixels read into memory, or a screenshot file at a size factor.
// Both draw the frame as it is laid out now; call them at the end of a frame for what was drawn.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Texture2D.h"

namespace engine {

class ScreenCapture {
public:
    ScreenCapture() = delete;

    // The screen's width x height pixels; nullopt, with the reason in *error (when given), if the backend has none.
    static std::optional<Texture2D> ReadScreenPixels(std::string* error = nullptr);
    // The frame at superSize times the screen's size, as a PNG file replacing any earlier one;
    // false, with the reason in *error (when given), if it cannot be drawn or written.
    static bool CaptureScreenshot(const std::filesystem::path& file, int superSize, std::string* error = nullptr);
    // Why a screenshot asked for from outside (the driver) may not be written at file, or "" when
    // it may: file is a link (dangling ones too), or lies inside folder (the game's data) once
    // "..", links and the working folder are resolved.
    static std::string RefusedPlace(const std::filesystem::path& file, const std::filesystem::path& folder);
};

}  // namespace engine

#pragma once
// What a platform backend gives the engine: this frame's events, drawing, and the frame's length.
// The headless backend (tests, driver) and the SDL2 backend implement it.
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/AudioOutput.h"
#include "engine/GameArea.h"
#include "engine/Texture2D.h"

namespace engine {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    virtual void PollEvents(Engine& engine) = 0;   // input for this frame; application notices
    virtual void Render(Engine& engine) = 0;       // draws and presents the frame; only frames that look new
    // Whether frames are drawn anywhere: a backend that draws none is never asked to render, and
    // the engine spends nothing on telling a new frame from the last.
    virtual bool DrawsFrames() const { return true; }
    virtual float FrameSeconds() = 0;              // the length of the frame that just ended
    virtual glm::ivec2 ScreenSize() const = 0;     // pixels
    // The window the screen stands in and the screen's place there (a window's bars beside it).
    virtual GameArea WindowArea() const { return GameArea::Whole(ScreenSize()); }
    virtual bool IsHeadless() const = 0;
    virtual AudioOutput& Audio() = 0;               // the sound output
    virtual bool OpenLink(const std::string& url) = 0;  // false: no opener took it
    virtual bool OpenFolder(const std::filesystem::path& folder) = 0;  // in the file manager; false if not
    virtual void SetClipboardText(const std::string& text) = 0;
    // The laid-out frame drawn at superSize times the screen's pixels each way; nullopt, with the
    // reason in *error (when given), if this backend draws no pixels.
    virtual std::optional<Texture2D> ReadScreenPixels(Engine& engine, int superSize, std::string* error) = 0;
};

}  // namespace engine

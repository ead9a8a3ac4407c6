#pragma once
// The desktop backend: a resizable portrait SDL2 window with a GPU renderer (software when no
// GPU renderer opens), mouse and touch as the primary pointer, Escape and the Android back key
// as the back key, window and application notices, SDL2_mixer sound and a frame cap.
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Backend.h"

namespace engine {

struct SdlBackendConfig {
    glm::ivec2 windowSize{540, 960};  // window points; the drawable may have more pixels (high DPI)
    std::string title = "Lexorama";
    int targetFrameRate = 60;          // frames are capped to this rate; 0 or less: vsync only
};

class SdlBackend : public Backend {
public:
    // Opens the window, renderer, font and sound; null, with the reason in *error (when given),
    // if no display can be opened or the bundled font is missing.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendConfig& config, std::string* error);

    explicit SdlBackend(const SdlBackendConfig& config);  // nothing opens until Create
    ~SdlBackend() override;

    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    float FrameSeconds() override;                 // measured, at most 0.1 s
    glm::ivec2 ScreenSize() const override;        // the drawable's pixels
    bool IsHeadless() const override { return false; }
    AudioOutput& Audio() override;
    void OpenLink(const std::string& url) override;  // web, mailto: and file:// links open; others are logged
    void SetClipboardText(const std::string& text) override;
    std::optional<Texture2D> ReadScreenPixels(Engine& engine, int superSize, std::string* error) override;  // drawn offscreen

    void SetTargetFrameRate(int framesPerSecond);  // 0 or less: no cap beyond vsync

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine

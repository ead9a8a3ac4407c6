#pragma once
// The desktop backend: a resizable portrait SDL2 window with a GPU renderer (software when no
// GPU renderer opens), mouse and touch as the primary pointer, the mouse wheel, Escape and the
// Android back key as the back key, F11 for full screen, window and application notices,
// SDL2_mixer sound and a frame cap.
// The game fills the largest part of the window within the aspects it is made for, centred,
// with bars beside it (a window wider than maxAspect) or above and below it (taller than
// minAspect); the screen size the engine sees is that part, in pixels, and follows resizes.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Backend.h"

struct SDL_Window;

namespace engine {

struct SdlBackendConfig {
    glm::ivec2 windowSize{540, 960};  // window points; the drawable may have more pixels (high DPI)
    std::string title = "Lexorama";
    std::string icon = "app_icon";     // the art kit's picture for the window's icon
    int targetFrameRate = 60;          // frames are capped to this rate; 0 or less: vsync only
    float minAspect = GameArea::kMinAspect;  // width / height the game is laid out for
    float maxAspect = GameArea::kMaxAspect;
    std::function<bool(const std::string&)> openLink;  // the platform's link opener (false: not opened); none: logged
    std::function<bool(const std::filesystem::path&)> openFolder;  // opener (false: not opened); none: logged
    std::function<void()> afterFirstFrame;  // called once, as the frame after the first begins
    // Called once SDL's video has started, for work to run beside the window's and the renderer's
    // opening: started earlier, its threads would slow the video start itself.
    std::function<void()> afterVideoStart;
    std::filesystem::path devices = "/dev";  // where a GPU's device nodes are looked for
};

class SdlBackend : public Backend {
public:
    // Opens the window, renderer, font and sound; null, with the reason in *error (when given),
    // if no display can be opened or the bundled font is missing.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendConfig& config, std::string* error);

    explicit SdlBackend(const SdlBackendConfig& config);  // nothing opens until Create
    ~SdlBackend() override;                                // closes everything Create opened
    void BeginShutdown();  // the sound device starts closing beside the rest of the shutdown; later sounds are silent

    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    float FrameSeconds() override;                 // measured, at most 0.1 s
    glm::ivec2 ScreenSize() const override;        // the game's part of the drawable, pixels
    GameArea WindowArea() const override;          // the drawable and the game's part of it
    bool IsHeadless() const override { return false; }
    AudioOutput& Audio() override;
    bool OpenLink(const std::string& url) override;  // through the configured opener
    bool OpenFolder(const std::filesystem::path& folder) override;  // through the configured opener
    void SetClipboardText(const std::string& text) override;
    std::optional<Texture2D> ReadScreenPixels(Engine& engine, int superSize, std::string* error) override;  // drawn offscreen

    void SetTargetFrameRate(int framesPerSecond);  // 0 or less: no cap beyond vsync
    void ToggleFullscreen();                       // the desktop's full screen and back (F11)
    bool IsFullscreen() const;
    glm::ivec2 WindowPixels() const;               // the whole window's drawable, bars included
    SDL_Window* Window() const;                    // the SDL window (not owned by the caller)

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine

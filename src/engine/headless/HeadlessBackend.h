#pragma once
// The fixed-step backend: no window, frames of exactly 1/60 s, input from a script.
// Pointer events queued before a step all fall into that step's frame, in the screen's pixels.
// The screen is set as it is (engine tests) or as the part of a window the game fills there
// (the program's --screen and the driver's resize), so an offscreen frame can show the bars too.
#include <functional>
#include <vector>

#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/headless/HeadlessAudio.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    explicit HeadlessBackend(glm::ivec2 screenSize = {1080, 1920}) : area(GameArea::Whole(screenSize)) {}

    void QueuePointer(PointerEvent event) { queued.push_back(event); }
    void QueueBack() { backQueued = true; }
    void QueueWheel(float notches) { wheelQueued += notches; }  // positive: away from the player
    void QueueKey(KeyPress key) { keysQueued.push_back(key); }  // in the next frame, in queue order
    void SetScreenSize(glm::ivec2 size) { area = GameArea::Whole(size); }  // that, no window around it
    void SetWindowSize(glm::ivec2 window) { area = GameArea::Fit(window); }  // the screen: the game's part
    void SetRenderer(std::function<void(Engine&)> draw) { renderer = std::move(draw); }  // offscreen frames
    using PixelReader = std::function<std::optional<Texture2D>(Engine&, int superSize, std::string* error)>;
    void SetPixelReader(PixelReader read) { pixelReader = std::move(read); }  // what ReadScreenPixels draws with

    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;  // counts a present, and draws through the renderer if one is set
    // With a renderer, or once asked to decide presents as a window does (tests that count them),
    // it draws frames; otherwise no frame is rendered at all.
    bool DrawsFrames() const override { return renderer || decidesPresents; }
    void DecidePresents() { decidesPresents = true; }
    int Presents() const { return presents; }  // frames presented so far
    float FrameSeconds() override { return kFrameSeconds; }
    glm::ivec2 ScreenSize() const override { return area.size; }
    GameArea WindowArea() const override { return area; }
    bool IsHeadless() const override { return true; }
    HeadlessAudio& Audio() override { return audio; }
    bool OpenLink(const std::string& url) override;  // recorded, unless there is no link opener
    std::vector<std::string> TakeLinks();  // links opened since the last take
    void SetLinkOpener(bool present) { linkOpener = present; }  // false: nothing opens links or folders
    bool OpenFolder(const std::filesystem::path& folder) override;  // recorded, unless there is no opener
    std::vector<std::filesystem::path> TakeFolders();  // folders opened since the last take
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    const std::string& ClipboardText() const { return clipboard; }
    // Through the pixel reader; without one there are no pixels.
    std::optional<Texture2D> ReadScreenPixels(Engine& engine, int superSize, std::string* error) override;

private:
    GameArea area;
    std::vector<PointerEvent> queued;
    bool backQueued = false;
    float wheelQueued = 0;
    std::vector<KeyPress> keysQueued;
    std::function<void(Engine&)> renderer;
    int presents = 0;
    bool decidesPresents = false;
    HeadlessAudio audio;
    std::vector<std::string> links;
    bool linkOpener = true;
    std::vector<std::filesystem::path> folders;
    std::string clipboard;
    PixelReader pixelReader;
};

}  // namespace engine

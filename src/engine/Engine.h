#pragma once
// The engine: owns the objects, scenes, clock, routines, tweens, input and the backend, and
// runs one frame at a time in a fixed order (ARCHITECTURE.md, "Frame order"):
//   1 platform events and input, the screen size notice, the pointer dispatch (input is dropped
//     when a scene swap is pending)
//   2 pending scene swap            3 first-frame steps (Start)
//   4 per-frame steps (Update)      5 due routines, delayed calls  6 tweens
//   7 late steps (LateUpdate)       8 layout, then render when the frame looks new
//   9 end-of-frame routines
//  10 destruction of marked objects 11 store flush of the frame's writes  12 time advances
// One engine runs at a time; Current() is it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/Backend.h"
#include "engine/FrameLook.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"

namespace engine {

class PrefsStore;

struct EngineConfig {
    std::filesystem::path dataDir;  // persistent data (store, log); empty: an in-memory store, no log file
    std::uint32_t seed = 1;         // the random source's seed
    bool seeded = false;            // the seed was asked for: the game's shuffles draw from it too
};

class Engine {
public:
    Engine(std::unique_ptr<Backend> backend, EngineConfig config = {});  // opens the store in config.dataDir
    // With the store of config.dataDir already opened by the caller (beside the window's opening).
    Engine(std::unique_ptr<Backend> backend, EngineConfig config, std::unique_ptr<PrefsStore> opened);
    static std::filesystem::path StoreFolder(const std::filesystem::path& dataDir);  // the store's folder in dataDir
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();   // the running engine; aborts without one
    static bool HasCurrent();

    void Step();                // runs one frame
    void Run();                 // runs frames until Quit, then sends the quit notices
    void RunFrames(int count);
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    void NotifyPause(bool paused);    // application notices to every live behaviour; sync the store
    void NotifyFocus(bool focused);
    void NotifyQuit();
    void SyncStore();                 // a durable write of everything so far
    // The next frame is drawn and presented even if it looks as the last one did (a window whose
    // pixels may have been lost: exposed, resized, focus regained).
    void RequestPresent() { presentWanted = true; }
    double RealSinceInput() const {
        return time.realSinceStart - inputAt;
    }                                         // real seconds since the last input
    // The frame's draw list as built after its layout, for the backend to draw while it renders.
    const std::vector<DrawItem>& FrameItems() const { return frameItems; }
    bool Paused() const { return paused; }    // as the last pause notice said
    bool Focused() const { return focused; }  // as the last focus notice said

    Backend& GetBackend() { return *backend; }
    template <class T>
    T* BackendAs() { return dynamic_cast<T*>(backend.get()); }
    PrefsStore& Store() { return *store; }
    const EngineConfig& Config() const { return config; }

    // Declared in teardown order: the world is emptied while the scheduler and tweens still exist.
    Scheduler scheduler;
    TweenSystem tweens;
    SceneManager scenes;
    World world;
    TimeState time;
    InputState input;
    std::mt19937 random;

private:
    void AdvanceTime();
    void NoticeScreenSize();  // raises Screen::SizeChanged when the backend's size changed
    void NoticeInput();       // a frame with input in it is presented
    void PresentIfNew();      // renders unless the frame looks as the last presented one did

    std::unique_ptr<Backend> backend;
    EngineConfig config;
    std::unique_ptr<PrefsStore> store;
    Engine* previous = nullptr;
    bool quitRequested = false;
    bool quitNotified = false;
    bool paused = false;
    bool focused = true;
    glm::ivec2 screenSize{0};  // as of the last frame
    bool presentWanted = true;           // the first frame, input, a window event
    FrameLook look;                      // of the frame last presented
    std::vector<DrawItem> frameItems;    // this frame's draw list, built once for its look and its drawing
    glm::vec2 pointerSeen{0.0f};         // the pointer's place as the last frame saw it
    double inputAt = 0;                  // real clock time of the last frame with input
};

}  // namespace engine

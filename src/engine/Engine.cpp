/*
 * Drives the game frame by frame: Run and RunFrames repeat Step, which takes input, swaps scenes,
 * runs the world, presents if needed and ends by moving the clock. Within a frame the time values
 * stay fixed, since AdvanceTime comes last. The application notices run outside that sequence of
 * steps, telling live behaviours first and syncing the store afterwards, so what behaviours save
 * in a notice is included.
 */
#include "engine/Engine.h"

#include <cstdlib>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/DrawList.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerDispatch.h"
#include "engine/PrefsStore.h"
#include "engine/Screen.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

std::filesystem::path Engine::StoreFolder(const std::filesystem::path& dataDir) { return dataDir / "prefs"; }

Engine::Engine(std::unique_ptr<Backend> platform, EngineConfig engineConfig)
    : Engine(std::move(platform), std::move(engineConfig), nullptr) {}

Engine::Engine(std::unique_ptr<Backend> platform, EngineConfig engineConfig, std::unique_ptr<PrefsStore> opened)
    : random(engineConfig.seed), backend(std::move(platform)), config(std::move(engineConfig)), store(std::move(opened)) {
    // Remembering the engine before this one lets the destructor put it back, so engines must end
    // in reverse order of their making.
    previous = current;
    current = this;
    // The log file opens before the store, so messages logged while the store opens can reach it.
    if (!config.dataDir.empty()) Debug::OpenFile(config.dataDir);
    if (!store) store = config.dataDir.empty() ? PrefsStore::InMemory() : PrefsStore::Open(StoreFolder(config.dataDir));
    PlayerPrefs::Use(store.get());
    screenSize = backend->ScreenSize();
}

Engine::~Engine() {
    world.DestroyAll(false);
    scheduler.Clear();
    tweens.Clear();
    // PlayerPrefs holds a plain pointer to the store and must let go before the store is
    // destroyed.
    PlayerPrefs::Use(nullptr);
    store.reset();  // closing syncs
    if (!config.dataDir.empty()) Debug::CloseFile();
    current = previous;
}

Engine& Engine::Current() {
    if (!current) {
        Debug::Log("Engine::Current called with no running engine");
        std::abort();
    }
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Step() {
    time.inFrame = true;
    input.BeginFrame();
    backend->PollEvents(*this);
    NoticeScreenSize();
    NoticeInput();
    // Input that comes while a scene is going belongs to neither that scene nor the next one.
    if (!scenes.HasPending()) PointerDispatch::Dispatch(*this);
    // Asked again because the dispatch just above may itself have requested a scene, for example
    // from a click.
    if (scenes.HasPending()) {
        PointerDispatch::Cancel(input.position);
        input.Drop();
    }
    scenes.SwapIfPending(*this);
    world.RunStarts();
    world.RunUpdates();
    scheduler.RunDue();
    tweens.Update(time.deltaTime);
    world.RunLateUpdates();
    DrawList::Layout(world);
    PresentIfNew();
    scheduler.RunEndOfFrame();
    world.DestroyMarked();
    store->Flush(false);
    AdvanceTime();
}

void Engine::NoticeScreenSize() {
    const glm::ivec2 size = backend->ScreenSize();
    if (size == screenSize) return;
    // Stored before the listeners run, so one change is announced once.
    screenSize = size;
    Screen::SizeChanged().Invoke(size);
}

void Engine::NoticeInput() {
    // Runs before Step may drop the input, so input discarded for a scene swap still counts as
    // activity and gets its frame presented.
    const bool moved = input.position != pointerSeen;
    pointerSeen = input.position;
    if (!moved && !input.pressed && !input.released && !input.backPressed && input.wheel == 0 &&
        input.keys.empty())
        return;
    presentWanted = true;
    inputAt = time.realSinceStart;
}

// A frame that looks as the one on screen costs no drawing and no present; the backend sees
// no Render and may sleep until its next frame or input.
void Engine::PresentIfNew() {
    if (!backend->DrawsFrames()) return;
    const Camera* camera = Camera::Main();
    frameItems = DrawList::Build(world, camera);
    // Differs stands first so that it runs even when a present is already wanted; the other order
    // would skip it.
    if (!look.Differs(frameItems, camera, backend->WindowArea()) && !presentWanted) return;
    backend->Render(*this);
    presentWanted = false;
    look.MarkPresented();
}

void Engine::AdvanceTime() {
    time.inFrame = false;
    time.sinceStart += time.deltaTime;
    time.realSinceStart += time.realDeltaTime;
    ++time.frameCount;
    // The next frame's length is measured here. At a time scale of 0.5, 0.016 real seconds become
    // 0.008 scaled ones; at 0 scaled time stops while real time goes on.
    time.realDeltaTime = backend->FrameSeconds();
    time.deltaTime = time.realDeltaTime * time.timeScale;
}

void Engine::Run() {
    while (!quitRequested) Step();
    NotifyQuit();
}

void Engine::RunFrames(int count) {
    // Unlike Run, this sends no quit notices when it stops early.
    for (int i = 0; i < count && !quitRequested; ++i) Step();
}

void Engine::NotifyPause(bool paused) {
    this->paused = paused;
    world.ForEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
    SyncStore();
}

void Engine::NotifyFocus(bool focused) {
    this->focused = focused;
    if (focused) RequestPresent();
    world.ForEachLiveBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
    if (!focused) SyncStore();
}

void Engine::NotifyQuit() {
    if (quitNotified) return;
    // Set before the walk, so a second call, even from inside a notice, does nothing.
    quitNotified = true;
    world.ForEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
    SyncStore();
}

void Engine::SyncStore() { store->Flush(true); }

}  // namespace engine

/*
 * Keeps a load request as a position and a shared operation until SwapIfPending carries it out, so
 * nothing is destroyed at the moment of asking. A name resolves to the first scene that has it and
 * goes on by position. A request that finds no scene returns an operation already done and failed,
 * and leaves an earlier pending load in place.
 */
#include "engine/SceneManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

void SceneManager::Add(std::string name, std::function<void()> build) {
    scenes.push_back({std::move(name), std::move(build)});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    for (int i = 0; i < SceneCount(); ++i)
        if (scenes[i].name == name) return LoadSceneAsync(i);
    Debug::Log("LoadScene: no scene named \"" + std::string(name) + "\" in the scene list");
    auto failed = std::make_shared<AsyncOperation>();
    failed->done = failed->failed = true;
    return failed;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int position) {
    auto operation = std::make_shared<AsyncOperation>();
    if (position < 0 || position >= SceneCount()) {
        Debug::Log("LoadScene: no scene at position " + std::to_string(position));
        operation->done = operation->failed = true;
        return operation;
    }
    pending = position;  // a later request in the same frame wins
    pendingOperation = operation;
    return operation;
}

std::string_view SceneManager::ActiveName() const { return NameAt(active); }

std::string_view SceneManager::NameAt(int position) const {
    return position >= 0 && position < SceneCount() ? std::string_view(scenes[position].name) : "";
}

void SceneManager::SwapIfPending(Engine& engine) {
    if (pending < 0) return;
    const int position = pending;
    const std::shared_ptr<AsyncOperation> operation = pendingOperation;
    // Cleared before the swap, so a load requested while objects are destroyed or built stays
    // pending for the next call.
    pending = -1;
    pendingOperation.reset();
    engine.SyncStore();
    engine.world.DestroyAll(true);
    active = position;
    engine.world.BeginBuild();
    scenes[position].build();
    engine.world.EndBuild();
    operation->done = true;
    // The operation is done by now, so a listener that checks it sees the load finished.
    sceneLoaded.Invoke(position);
}

}  // namespace engine

#pragma once
// The scene list: each scene is a function that builds its objects, found by position or name.
// A load is requested now and swapped in between frames; objects marked to survive stay.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

class AsyncOperation {
public:
    bool IsDone() const { return done; }
    bool Failed() const { return failed; }  // the scene is not in the list
    float Progress() const { return done ? 1.0f : 0.9f; }

private:
    friend class SceneManager;
    bool done = false;
    bool failed = false;
};

class SceneManager {
public:
    void Add(std::string name, std::function<void()> build);  // appends to the list
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int position);
    void LoadScene(std::string_view name) { LoadSceneAsync(name); }  // swapped in at the next frame
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    int ActivePosition() const { return active; }  // -1 before the first load
    std::string_view ActiveName() const;
    std::string_view NameAt(int position) const;
    bool HasPending() const { return pending >= 0; }

    Event<int> sceneLoaded;  // after each swap, with the new scene's position

    void SwapIfPending(class Engine& engine);  // frame step

private:
    struct Scene {
        std::string name;
        std::function<void()> build;
    };
    std::vector<Scene> scenes;
    int active = -1;
    int pending = -1;
    std::shared_ptr<AsyncOperation> pendingOperation;
};

}  // namespace engine

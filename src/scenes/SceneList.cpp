#include "scenes/SceneList.h"

#include <utility>

#include "engine/StateRegistry.h"
#include "scenes/DemoScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"
#include "shared/AppController.h"

namespace scenes {

namespace {

// The scene's build, with the service starts made first when the run starts in it, so that events
// reported while the scene is built find the services up.
std::function<void()> StartingIn(std::string_view name, std::string_view startScene, void (*build)()) {
    if (name != startScene) return build;
    return [build, started = false]() mutable {
        if (!std::exchange(started, true)) BuildServiceStarts();
        build();
    };
}

}  // namespace

// Positions matter: the splash is first and loads position 1; the music follows positions 1 and 2.
void RegisterScenes(engine::SceneManager& scenes, std::string_view startScene) {
    engine::StateRegistry::Register("AppController", shared::AppController::Snapshot);
    scenes.Add("Splash", BuildSplashScene);
    scenes.Add("MenuScene", StartingIn("MenuScene", startScene, BuildMenuScene));
    scenes.Add("GamePlay", StartingIn("GamePlay", startScene, BuildGamePlayScene));
    scenes.Add("LevelSelection", StartingIn("LevelSelection", startScene, BuildLevelSelectionScene));
    scenes.Add("Demo", StartingIn("Demo", startScene, BuildDemoScene));
}

}  // namespace scenes

#include "scenes/SceneList.h"

#include "engine/StateRegistry.h"
#include "play/AppController.h"
#include "scenes/DemoScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"

namespace scenes {

// Positions matter: the splash is first and loads position 1; the music follows positions 1 and 2.
void RegisterScenes(engine::SceneManager& scenes) {
    engine::StateRegistry::Register("AppController", play::AppController::Snapshot);
    scenes.Add("Splash", BuildSplashScene);
    scenes.Add("MenuScene", BuildMenuScene);
    scenes.Add("GamePlay", BuildGamePlayScene);
    scenes.Add("LevelSelection", BuildLevelSelectionScene);
    scenes.Add("Demo", BuildDemoScene);
}

}  // namespace scenes

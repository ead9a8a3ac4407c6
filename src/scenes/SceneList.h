#pragma once
// The game's scenes in list order, by name.
#include <string_view>

#include "engine/SceneManager.h"

namespace scenes {

// Adds every scene to the list; the driver sees AppController. A run that starts in startScene,
// when that is not the splash, gets the splash's service starts with that scene's first build.
void RegisterScenes(engine::SceneManager& scenes, std::string_view startScene = {});

}  // namespace scenes

#pragma once
// The game's scenes in list order, by name.
#include "engine/SceneManager.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& scenes);  // adds every scene to the list; the driver sees AppController

}  // namespace scenes

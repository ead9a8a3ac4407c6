#pragma once
// A scene that shows the game's look: background, answer grid, preview row, a traceable letter
// wheel, the top bar, the round icon buttons and the pause dialogue.

namespace scenes {

void BuildDemoScene();  // builds the demo's objects into the current scene

}  // namespace scenes

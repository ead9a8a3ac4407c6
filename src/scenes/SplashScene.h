#pragma once
// The splash, the first scene: the game's name for three seconds, then the main menu.
namespace scenes {

void BuildSplashScene();

}  // namespace scenes

#pragma once
// The splash, the first scene: the game's name for three seconds, then the main menu.
namespace scenes {

void BuildSplashScene();
// The start objects that bring the outside services up once per run: the splash's, or those of
// the first scene of a run that starts elsewhere.
void BuildServiceStarts();

}  // namespace scenes

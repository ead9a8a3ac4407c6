#pragma once
// The play scene "GamePlay": the letter wheel, the answer grid, the top bar, the help buttons and
// the dialogues, laid out for portrait screens.
namespace scenes {

void BuildGamePlayScene();

}  // namespace scenes

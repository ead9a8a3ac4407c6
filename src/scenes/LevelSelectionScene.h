#pragma once
// The chapter map "LevelSelection": every chapter in a scrolling list, one expanded at a time.
namespace scenes {

void BuildLevelSelectionScene();

}  // namespace scenes

#pragma once
// The main menu "MenuScene": the title and the Play button.
namespace scenes {

void BuildMenuScene();

}  // namespace scenes

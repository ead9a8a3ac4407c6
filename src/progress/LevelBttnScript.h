#pragma once
// One level button in an expanded chapter's panel: shows the global level number and whether the
// level is locked, open or completed, and starts the level when tapped.
// The template's children, by index: 0 the number label; 1 the cleared mark; 2 the play button
// (a picture); 3 the lock overlay.
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace shared {
class SceneUi;
}  // namespace shared

namespace progress {

class LevelBttnScript : public engine::Behaviour {
public:
    LevelBttnScript();

    engine::Text* levelNum = nullptr;
    engine::GameObject* levelClearedTag = nullptr;
    engine::GameObject* playButton = nullptr;
    engine::GameObject* levelLockedBase = nullptr;
    std::string playBttnSprite, replayBttnSprite;
    int myLevelResourceID = 0;    // 1..5 within the chapter
    int myChapterResourceID = 0;  // 1..250
    int myRealIDProcedural = 0;   // the global level number
    shared::SceneUi* uiController = nullptr;
    bool isLocked = true;  // until the store has been read

    void Awake() override;  // takes the main camera's controller and the template's children

    // Label " Level " + levelnum; then opens chapter 1 level 1 and shows the state the store holds,
    // so the button is right from the first frame it is drawn in.
    void SetValues(int levelnum, int levelResourceId, int chapterResourceId);
    void LockLevels();
    void SetLevelUnLocked(bool lockState);  // true: open
    void ChangePlayBttn(bool changeBool);   // true: play picture; false: replay picture
    void PlayLevelBttn();                   // the tap: starts the level, or tells what opens a locked one
    void LoadMyAppropriateLevel();          // stores the level to play and moves to the play scene

private:
    void TellWhatOpensIt();  // the map's notice: the level to finish first
};

}  // namespace progress

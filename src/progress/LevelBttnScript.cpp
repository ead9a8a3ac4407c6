/*
 * Turns one numbered button into a view of two stored values, the level's unlock flag and its
 * completion value, and starts the level on a tap. SetValues needs Awake to have run, since it
 * writes through the label found there, and it keeps the ids before LockLevels builds store keys
 * from them. LockLevels sets the pictures and isLocked together; the tap later trusts isLocked and
 * does not read the store again.
 */
#include "progress/LevelBttnScript.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "progress/LevelSelectionScript.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"
#include "shared/SceneUi.h"

namespace progress {

using MyFunctions::MyPrefsValues;
namespace Keys = MyFunctions::PrefsKeys;

LevelBttnScript::LevelBttnScript() {
    BindMethod("PlayLevelBttn", [this] { PlayLevelBttn(); });
}

void LevelBttnScript::Awake() {
    uiController = shared::SceneUi::OfMainCamera();
    engine::Transform& t = transform();
    levelNum = t.GetChild(0)->gameObject->GetComponent<engine::Text>();
    levelClearedTag = t.GetChild(1)->gameObject;
    playButton = t.GetChild(2)->gameObject;
    levelLockedBase = t.GetChild(3)->gameObject;
}

void LevelBttnScript::SetValues(int levelnum, int levelResourceId, int chapterResourceId) {
    levelNum->text = std::string(Keys::LevelToPlay) + std::to_string(levelnum);
    myLevelResourceID = levelResourceId;
    myChapterResourceID = chapterResourceId;
    myRealIDProcedural = levelnum;
    // The first level has no earlier one to open it, so it is unlocked here, before LockLevels
    // reads the same key.
    if (myLevelResourceID == 1 && myChapterResourceID == 1)
        MyPrefsValues::SetPrefsToUnlock(Keys::LevelUnlockKey(1, 1));
    LockLevels();
}

void LevelBttnScript::LockLevels() {
    if (engine::PlayerPrefs::GetInt(Keys::LevelUnlockKey(myChapterResourceID, myLevelResourceID)) == 1) {
        SetLevelUnLocked(true);
        isLocked = false;
    } else {
        isLocked = true;
        SetLevelUnLocked(false);
    }
}

void LevelBttnScript::SetLevelUnLocked(bool lockState) {
    levelLockedBase->SetActive(!lockState);
    playButton->SetActive(lockState);
    const int completed =
        engine::PlayerPrefs::GetInt(Keys::LevelPlayedKey(myChapterResourceID, myLevelResourceID));
    // A level not yet completed leaves the cleared mark and the play picture as they were.
    if (completed < 1) return;
    // Levels of a panel are set up in turn, so when several hold exactly 1, the last of them is
    // what stays stored.
    if (completed == 1) {
        MyPrefsValues::SetLastChapter(myChapterResourceID);
        MyPrefsValues::SetLastLevel(myLevelResourceID);
    }
    levelClearedTag->SetActive(lockState);
    ChangePlayBttn(!lockState);
}

void LevelBttnScript::ChangePlayBttn(bool changeBool) {
    if (auto* picture = playButton->GetComponent<engine::Image>())
        picture->picture = changeBool ? playBttnSprite : replayBttnSprite;
}

void LevelBttnScript::PlayLevelBttn() {
    engine::Debug::Log("Level Loaded");
    if (!isLocked)
        LoadMyAppropriateLevel();
    else
        TellWhatOpensIt();
}

// Each level opens when the one before it (in the map's numbering) is completed.
void LevelBttnScript::TellWhatOpensIt() {
    // The list sits on an ancestor, above the panel, so the search climbs until it finds one;
    // without a list nothing is shown.
    for (engine::Transform* t = transform().Parent(); t; t = t->Parent())
        if (auto* list = t->gameObject->GetComponent<LevelSelectionScript>()) {
            // Level 2 of chapter 3, at five levels a chapter, has number 12, so the notice names
            // level 11.
            list->ShowLockedNotice("Finish level " + std::to_string(myRealIDProcedural - 1) + " to open it");
            return;
        }
}

void LevelBttnScript::LoadMyAppropriateLevel() {
    // All three values are stored before the scene change is asked for.
    MyPrefsValues::SetProceduralId(myRealIDProcedural);
    MyPrefsValues::SetPrevoiusUnlocked(Keys::LevelToPlay, myLevelResourceID);
    MyPrefsValues::SetPrevoiusUnlocked(Keys::ChapterToPlay, myChapterResourceID);
    shared::AnalyticsCustomFunc::ReportEvent("LevelSelection",
                                               "Level " + std::to_string(myRealIDProcedural) + " Played");
    if (uiController) uiController->LoadFromMenu("GamePlay");
}

}  // namespace progress

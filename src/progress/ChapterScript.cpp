/*
 * Drives one chapter entry of the level selection list: its name, picture, lock, progress count
 * and the opening and closing of its levels. Awake binds the child objects, SetMyParentReference
 * then fills in the id and name, and Start needs both to read the saved state. A click records the
 * chapter in AppController::chapterIdPrevious, which outlives the entry, and hands the list change
 * to the parent script.
 */
#include "progress/ChapterScript.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "progress/LevelSelectionScript.h"
#include "shared/AppController.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"

namespace progress {

using MyFunctions::MyPrefsValues;
using shared::AppController;
namespace Keys = MyFunctions::PrefsKeys;

namespace {
engine::GameObject* Child(engine::GameObject* parent, std::size_t index) {
    return parent->transform.GetChild(index)->gameObject;
}
void ShowPicture(engine::GameObject* object, const std::string& picture) {
    if (auto* image = object->GetComponent<engine::Image>()) image->picture = picture;
}
}  // namespace

ChapterScript::ChapterScript() {
    BindMethod("ChapterBttnClick", [this] { ChapterBttnClick(); });
}

void ChapterScript::Awake() {
    InitializeValues();
}

// Children are found by position, so their order in the entry matters: name, completion badge with
// the progress text as its first child, arrow, lock. Only "Path" is found by name and may be
// absent.
void ChapterScript::InitializeValues() {
    chapterNameText = Child(gameObject, 0)->GetComponentInChildren<engine::Text>(true);
    chapterCompleted = Child(gameObject, 1);
    progressText = Child(chapterCompleted, 0)->GetComponent<engine::Text>();
    pointArrowObj = Child(gameObject, 2);
    isLockedBase = Child(gameObject, 3);
    chapterPicture = gameObject->GetComponent<engine::Image>();
    engine::Transform* path = transform().Find("Path");
    pathToNext = path ? path->gameObject : nullptr;
}

void ChapterScript::SetMyParentReference(LevelSelectionScript* parentRef, const std::string& myChapterName,
                                         int chaptrId) {
    chapterNameText->text = myChapterName;
    if (chapterPicture && chapterPictureOf) chapterPicture->picture = chapterPictureOf(chaptrId);
    if (pathToNext) pathToNext->SetActive(chaptrId < AppController::numOfChapters);
    myParentScript = parentRef;
    chapterName = myChapterName;
    myChapterId = chaptrId;
}

void ChapterScript::Start() {
    // Must precede LockChapters, which reads the saved unlock state, so that chapter 1 shows as
    // open.
    if (myChapterId == 1) MyPrefsValues::SetPrefsToUnlock(chapterName);
    LockChapters();
    if (myChapterId == AppController::chapterIdPrevious && LevelSelectionScript::ShowsPanel() &&
        isOpened == AppController::isExpandedlist) {
        // When isExpandedlist and isOpened are both false, the entry last clicked becomes opened
        // and its arrow shows, so its next click closes the levels.
        isOpened = !AppController::isExpandedlist;
        pointArrowObj->SetActive(!AppController::isExpandedlist);
    }
    // Comes after LockChapters because both set the badge picture, and the cleared one has to win
    // over the one for a chapter in progress.
    SetProgress();
}

void ChapterScript::LockChapters() {
    SetChapterUnLocked(MyPrefsValues::GetIfUnlocked(chapterName));
}

// True means unlocked here, while UpgradeClearBttn takes true for locked, hence the negation.
void ChapterScript::SetChapterUnLocked(bool lockState) {
    UpgradeClearBttn(!lockState);
    isLockedBase->SetActive(!lockState);
}

void ChapterScript::UpgradeClearBttn(bool changeBool) {
    if (changeBool) {
        ShowPicture(chapterCompleted, chapterLockedSP);
    } else {
        ShowPicture(chapterCompleted, chapterInProgressSP);
        progressText->gameObject->SetActive(true);
    }
}

// Counts completed levels: an open level that has not been played yet is not progress, and the
// chapter is cleared once its last level has been completed.
void ChapterScript::SetProgress() {
    auto completed = [this](int m) {
        return engine::PlayerPrefs::GetInt(Keys::LevelPlayedKey(myChapterId, m)) >= 1;
    };
    int count = 0;
    for (int m = 1; m <= AppController::numOfLevels; ++m)
        if (completed(m)) ++count;
    progressText->text = std::to_string(count) + " / " + std::to_string(AppController::numOfLevels);
    // The last level alone decides: with 20 levels, all played but the 19th, the text reads "19 /
    // 20" and the badge still shows cleared.
    if (completed(AppController::numOfLevels)) ChapterIsCleared();
}

void ChapterScript::ChapterIsCleared() {
    ShowPicture(chapterCompleted, chapterClearedSP);
}

void ChapterScript::ChapterBttnClick() {
    if (isLockedBase->ActiveSelf() && myParentScript)
        myParentScript->ShowLockedNotice("Finish chapter " + std::to_string(myChapterId - 1) + " to open it");
    AppController::chapterIdPrevious = myChapterId;
    const bool wasOpened = isOpened;
    // Flipped before the calls below, since opening passes this entry to ReSpawnChapters, which
    // replaces it.
    isOpened = !isOpened;
    if (wasOpened)
        ClosethisLevels();
    else
        OpenThisLevel();
}

// The rebuild replaces this entry in the same frame; the arrow the player sees is the new entry's.
void ChapterScript::OpenThisLevel() {
    engine::Debug::Log("Up");
    pointArrowObj->SetActive(false);
    ShowPicture(pointArrowObj, closeArrowSpr);
    myParentScript->ReSpawnChapters(*this);
}

void ChapterScript::ClosethisLevels() {
    engine::Debug::Log("Down");
    ShowPicture(pointArrowObj, openArrowSpr);
    myParentScript->DeleteLevels();
}

}  // namespace progress

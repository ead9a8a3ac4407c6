#pragma once
// One chapter's entry on the chapter map: its name, its state (locked, in progress, cleared) with
// a count of its completed levels, and the tap that expands or collapses its panel of level buttons.
// The entry template's children, by index: 0 the name label (or a plate holding it); 1 the status
// picture, whose child 0 is the progress label; 2 the arrow; 3 the lock overlay. The entry's own
// picture, if any, shows the chapter's scenery; a child "Path" leads on to the next entry.
#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace progress {

class LevelSelectionScript;

class ChapterScript : public engine::Behaviour {
public:
    ChapterScript();

    engine::Text* chapterNameText = nullptr;
    engine::GameObject* chapterCompleted = nullptr;  // its picture shows the status
    engine::Text* progressText = nullptr;
    engine::GameObject* pointArrowObj = nullptr;
    engine::GameObject* isLockedBase = nullptr;
    std::string chapterClearedSP, chapterInProgressSP, chapterLockedSP;
    std::string openArrowSpr, closeArrowSpr;
    std::function<std::string(int chapter)> chapterPictureOf;  // scene content: the picture by chapter number
    engine::Image* chapterPicture = nullptr;                   // the entry's own image, if any
    engine::GameObject* pathToNext = nullptr;                  // "Path", if any: hidden on the last entry
    LevelSelectionScript* myParentScript = nullptr;
    int myChapterId = 0;
    std::string chapterName;  // "Chapter " and the number: also the chapter's unlock key
    bool isOpened = false;    // counts as expanded

    void Awake() override;  // InitializeValues
    void Start() override;  // opens chapter 1, shows the state and the count, marks the chapter whose panel shows

    void InitializeValues();  // takes the template's children
    void SetMyParentReference(LevelSelectionScript* parentRef, const std::string& myChapterName,
                              int chaptrId);
    void LockChapters();                      // shows the lock state the store holds
    void SetChapterUnLocked(bool lockState);  // true: open
    void UpgradeClearBttn(bool changeBool);   // true: locked picture; false: in-progress picture and count
    void SetProgress();                       // "n / 5" completed levels; the last one completed shows cleared
    void ChapterIsCleared();
    // The entry's tap: expands a collapsed entry, collapses an expanded one; on a locked chapter
    // it also tells what opens it.
    void ChapterBttnClick();
    void OpenThisLevel();
    void ClosethisLevels();
};

}  // namespace progress

#pragma once
// The chapter map's list, on the content object of its scroll view (the parent of every entry):
// builds one entry per chapter on its first frame, and rebuilds the whole list with one chapter's
// panel of level buttons below that chapter's entry when the chapter is expanded.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class ScrollView;
class Text;
class Transform;
}  // namespace engine

namespace progress {

class ChapterScript;

class LevelSelectionScript : public engine::Behaviour {
public:
    LevelSelectionScript();

    int numOfChaptersToSpawn;  // always the game's chapter count, whatever the scene sets
    engine::Template chapterPrefab, levelBttnPrefab, levelBttnBackPanel;
    engine::Transform* chapterParent = nullptr;
    // The map's look, set by the scene: a strip naming the band above the entry that opens each
    // band (bandTitleOf gives its text, empty where no band begins), and the "You are here" mark
    // on the entry of the chapter being played, drawn first over the entry's own picture. Each is
    // made only where it shows.
    engine::Template bandStripPrefab, hereMarkPrefab;
    std::function<std::string(int chapter)> bandTitleOf;
    engine::GameObject* lockedNotice = nullptr;  // the notice that tells what opens a locked entry
    engine::Text* lockedNoticeText = nullptr;

    void Awake() override;
    void Start() override;  // every entry, with the panel left open on the last visit, and that panel in view

    void SpawnChapter(int loopId);  // the entry of chapter loopId + 1, last in the list
    // Level loopId (1..5) of chapter chapterId + 1 as the next button of the panel parentToSpawnIn.
    void SpawnLevel(int loopId, int chapterId, engine::Transform* parentToSpawnIn);
    void ReSpawnChapters(ChapterScript& clickedChapter);  // every entry again, the panel under the tapped one
    void DeleteLevels();                                  // removes the open panel; the entries stay
    void SpawnAllChapters();                              // the entries of every chapter, in order
    void DeleteAllChilds();                               // removes every entry and panel
    static bool ShowsPanel();                             // a chapter's panel of level buttons is live
    void ShowLockedNotice(const std::string& text);       // shows the notice afresh with text

private:
    void SpawnChaptersWithPanel(int chapterId);  // the entries, the panel of chapterId after its entry
    void MarkEntry(engine::GameObject* entry, int chapter);  // its band strip and "You are here" mark
    int playingChapter = 1;                      // read as each build starts
    engine::ScrollView* Scroller() const;
};

}  // namespace progress

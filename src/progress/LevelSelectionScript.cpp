#include "progress/LevelSelectionScript.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "progress/ChapterScript.h"
#include "progress/LevelBttnScript.h"
#include "shared/AppController.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"
#include "util/Utils.h"

namespace progress {

using MyFunctions::Utils;
using shared::AppController;

namespace {
void FlattenZ(engine::GameObject* object) {
    const glm::vec3 p = object->transform.Position();
    object->transform.SetPosition({p.x, p.y, 0});
}
}  // namespace

LevelSelectionScript::LevelSelectionScript() : numOfChaptersToSpawn(AppController::numOfChapters) {}

void LevelSelectionScript::Awake() {
    numOfChaptersToSpawn = AppController::numOfChapters;
    AppController::isExpandedlist = false;
    chapterParent = &transform();
}

// Coming back to the map, a chapter whose panel stood open when the player left stands expanded
// again: its entry counts as expanded, so it shows its panel too and one tap collapses it. The
// panel list still holds that panel (gone with the scene); a collapse emptied it. The map opens
// on that panel, or else on the chapter being played.
void LevelSelectionScript::Start() {
    playingChapter = MyFunctions::MyPrefsValues::GetPrevoiusUnlocked(MyFunctions::PrefsKeys::ChapterToPlay);
    const int tapped = AppController::chapterIdPrevious;
    const bool leftOpen = !AppController::levelsList.empty();
    if (leftOpen && tapped >= 1 && tapped <= numOfChaptersToSpawn)
        SpawnChaptersWithPanel(tapped);
    else
        SpawnAllChapters();
    engine::ScrollView* scroller = Scroller();
    if (!scroller) return;
    if (!AppController::levelsList.empty()) {
        scroller->ScrollIntoView(AppController::levelsList.back());
        return;
    }
    // The entry after it comes into view too: the path ahead shows, and the current card stands
    // clear of the lower edge even when a banner later takes the top of the screen.
    const int entries = static_cast<int>(chapterParent->ChildCount());
    if (playingChapter >= 1 && playingChapter <= entries)
        scroller->ScrollIntoView(
            chapterParent->GetChild(static_cast<std::size_t>(std::min(playingChapter, entries - 1)))
                ->gameObject);
}

void LevelSelectionScript::SpawnAllChapters() {
    for (int i = 0; i < numOfChaptersToSpawn; ++i) SpawnChapter(i);
}

void LevelSelectionScript::MarkEntry(engine::GameObject* entry, int chapter) {
    const std::string title = bandTitleOf ? bandTitleOf(chapter) : std::string();
    if (!title.empty() && bandStripPrefab.build)
        if (auto* text = Utils::SpawnObject(bandStripPrefab, &entry->transform)
                             ->GetComponentInChildren<engine::Text>())
            text->text = title;
    if (chapter == playingChapter && hereMarkPrefab.build) {
        // Drawn over the card's own art and under its plate; the entry took its children already.
        Utils::SpawnObject(hereMarkPrefab, &entry->transform)->transform.SetSiblingIndex(0);
    }
}

void LevelSelectionScript::ShowLockedNotice(const std::string& text) {
    if (!lockedNotice) return;
    if (lockedNoticeText) lockedNoticeText->text = text;
    lockedNotice->SetActive(false);  // a notice already showing starts its time again
    lockedNotice->SetActive(true);
}

void LevelSelectionScript::SpawnChapter(int loopId) {
    engine::GameObject* entry = Utils::SpawnObject(chapterPrefab, chapterParent);
    FlattenZ(entry);
    entry->name = std::string(MyFunctions::PrefsKeys::ChapterToPlay) + std::to_string(loopId + 1);
    entry->GetComponent<ChapterScript>()->SetMyParentReference(this, entry->name, loopId + 1);
    MarkEntry(entry, loopId + 1);
}

// The panel holds its buttons in one row: level m in the m-th fifth of its width.
void LevelSelectionScript::SpawnLevel(int loopId, int chapterId, engine::Transform* parentToSpawnIn) {
    engine::GameObject* button = Utils::SpawnObject(levelBttnPrefab, parentToSpawnIn);
    FlattenZ(button);
    const int number = loopId + chapterId * AppController::numOfLevels;
    button->name = "Level " + std::to_string(number);
    if (auto* rect = button->GetComponent<engine::RectTransform>()) {
        const float x = (static_cast<float>(loopId) - 0.5f) / AppController::numOfLevels;
        rect->SetAnchorMin({x, rect->AnchorMin().y});
        rect->SetAnchorMax({x, rect->AnchorMax().y});
    }
    button->GetComponent<LevelBttnScript>()->SetValues(number, loopId, chapterId + 1);
}

void LevelSelectionScript::SpawnChaptersWithPanel(int chapterId) {
    for (int i = 0; i <= numOfChaptersToSpawn; ++i) {
        if (i == chapterId) {
            engine::GameObject* panel = Utils::SpawnObject(levelBttnBackPanel, chapterParent);
            std::erase_if(AppController::levelsList,
                          [](const engine::ObjectRef& gone) { return !gone; });  // an earlier visit's
            AppController::levelsList.push_back(panel);
            for (int m = 1; m <= AppController::numOfLevels; ++m)
                SpawnLevel(m, chapterId - 1, &panel->transform);
        }
        if (i < numOfChaptersToSpawn) SpawnChapter(i);
    }
}

// The tapped entry stays under the finger: when the panel that closes stood above it, the view
// moves up by that panel; then the new panel is brought into view (at the last chapter too).
void LevelSelectionScript::ReSpawnChapters(ChapterScript& clickedChapter) {
    float closingAbove = 0;
    for (const engine::ObjectRef& ref : AppController::levelsList) {
        engine::GameObject* panel = ref.Get();
        if (!panel || panel->transform.GetSiblingIndex() > clickedChapter.transform().GetSiblingIndex())
            continue;
        const auto* layout = chapterParent->gameObject->GetComponent<engine::VerticalLayout>();
        closingAbove +=
            panel->GetComponent<engine::RectTransform>()->Size().y + (layout ? layout->spacing : 0);
    }
    DeleteAllChilds();
    SpawnChaptersWithPanel(clickedChapter.myChapterId);
    engine::ScrollView* scroller = Scroller();
    if (!scroller) return;
    if (closingAbove > 0) scroller->SetScrollOffset(scroller->ScrollOffset() - closingAbove);
    scroller->ScrollIntoView(AppController::levelsList.back());
}

// Only live panels are kept in the list, so it never grows past the one open panel.
void LevelSelectionScript::DeleteLevels() {
    for (const engine::ObjectRef& ref : AppController::levelsList)
        if (engine::GameObject* panel = ref.Get()) engine::GameObject::Destroy(panel);
    AppController::levelsList.clear();
}

// The doomed children stay in the hierarchy until the end of the frame, but are neither laid out,
// drawn nor hit beside the new ones; the panel among them leaves the list now.
void LevelSelectionScript::DeleteAllChilds() {
    Utils::DeleteAllChilds(chapterParent->gameObject);
    AppController::levelsList.clear();
}

bool LevelSelectionScript::ShowsPanel() {
    return std::ranges::any_of(AppController::levelsList, [](const engine::ObjectRef& panel) { return bool(panel); });
}

engine::ScrollView* LevelSelectionScript::Scroller() const {
    engine::Transform* viewport = chapterParent ? chapterParent->Parent() : nullptr;
    return viewport ? viewport->gameObject->GetComponent<engine::ScrollView>() : nullptr;
}

}  // namespace progress

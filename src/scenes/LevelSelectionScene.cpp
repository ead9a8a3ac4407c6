/*
 * Assembles the chapter-list scene in code: a menu controller with its canvas, a scrolling list
 * and a bar of two navigation buttons above it. The template functions only describe a chapter
 * row, a panel and a level button. BuildChapterList hands those descriptions to the
 * LevelSelectionScript on the list's content. Each template sets up the plain starting look and
 * attaches the script that receives the presses. Child order inside the row and level button
 * templates matters, because children are known by index.
 */
#include "scenes/LevelSelectionScene.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "progress/ChapterScript.h"
#include "progress/LevelBttnScript.h"
#include "progress/LevelSelectionScript.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenery.h"
#include "shell/UiController.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using K = SceneKit;

namespace {

// Used twice: as the height of the bar and as the distance the list is pushed down, so the two
// meet without a gap.
constexpr float kTopBarHeight = 230;
constexpr float kEntryHeight = 170;
constexpr float kPanelHeight = 240;
constexpr Color kCard = Color::Hex(0xFFFFFF, 0.94f);
constexpr Color kMuted = Color::Hex(0x6B7088);

// --- templates ------------------------------------------------------------------------------

engine::Image* Face(GameObject& root, glm::vec2 size, Color color, float corner) {
    // Gives a template's root its size and its rounded background. The Image is returned because
    // MakeButton takes it as the button's face. Callers that pass a width of 0 leave the root
    // without a width of its own.
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    auto* face = root.AddComponent<engine::Image>();
    face->shape = engine::Shape::RoundedRect;
    face->color = color;
    face->cornerRadius = corner;
    return face;
}

// Anchors in opposite corners with a zero sizeDelta make the object match its parent at any size.
// It must already have a RectTransform, as the shapes made by SceneKit do.
void StretchOver(GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = glm::vec2(0.0f);
}

// Children by index: the name, the status badge with the count beside it, the arrow, the veil.
engine::Template ChapterEntry() {
    // The lambda captures nothing, so the template can be stored and run long after this function
    // has returned.
    return {
        .name = "Chapter", .build = [](GameObject& root) {
            auto* chapter = root.AddComponent<progress::ChapterScript>();
            chapter->chapterClearedSP = "badge_cleared";
            chapter->chapterInProgressSP = "badge_progress";
            chapter->chapterLockedSP = "badge_locked";
            chapter->openArrowSpr = "chevron_down";
            chapter->closeArrowSpr = "chevron_up";
            // The function itself is stored, not a result, so a picture can be asked for by
            // chapter number. The Band below starts with the picture of chapter 1.
            chapter->chapterPictureOf = Scenery::Thumbnail;
            K::MakeButton(Face(root, {0, kEntryHeight}, kCard, 44), chapter, "ChapterBttnClick");
            // The name's left edge is 184 from the row's left. Band is a child of the name, which
            // keeps the root's child indices intact. Its x of -84 puts its centre at 100, so at
            // 124 wide it ends at 162, 22 short of the text.
            engine::Text* name =
                K::Label(&root, "Name",
                         {.anchor = {0, 0.5f}, .position = {184, 0}, .size = {420, 90}, .pivot = {0, 0.5f}},
                         "Chapter", 58, Palette::TextDark);
            name->horizontal = engine::Text::HorizontalAlign::Left;
            // The band's scenery beside the name, under the lock's veil.
            K::Picture(name->gameObject, "Band", {.anchor = {0, 0.5f}, .position = {-84, 0}, .size = {124, 124}},
                       Scenery::Thumbnail(1), Color::Hex(0xFFFFFF));
            // A new row starts out locked: the locked badge and the veil are visible, the count
            // and the arrow are inactive. The count hangs under the badge, so it moves with it and
            // takes no index in the root.
            engine::Image* status =
                K::Picture(&root, "Status", {.anchor = {1, 0.5f}, .position = {-175, 0}, .size = {100, 100}},
                           "badge_locked", Color::Hex(0xFFFFFF));
            engine::Text* count = K::Label(status->gameObject, "Progress",
                                           {.position = {-150, 0}, .size = {180, 80}}, "0 / 5", 46, kMuted);
            count->horizontal = engine::Text::HorizontalAlign::Right;
            count->gameObject->SetActive(false);
            K::Picture(&root, "Arrow", {.anchor = {1, 0.5f}, .position = {-72, 0}, .size = {60, 60}},
                       "chevron_up", Palette::TextDark)
                ->gameObject->SetActive(false);
            // Added last, which gives it index 3 and lays it over the other children. Its
            // placement is empty because the row's final width is not known here; StretchOver fits
            // it to the row instead.
            GameObject* veil =
                K::Shape(&root, "Lock", {}, engine::Shape::RoundedRect, Color::Hex(0x1B1E33, 0.16f), 44)
                    ->gameObject;
            StretchOver(veil);
        }};
}

engine::Template LevelPanel() {
    // Just a translucent backing with no children and no script of its own. Like the chapter row
    // it fixes only the height.
    return {.name = "LevelPanel", .build = [](GameObject& root) {
                Face(root, {0, kPanelHeight}, Color::Hex(0xFFFFFF, 0.3f), 44);
            }};
}

// Children by index: the number, the cleared star, the play badge, the lock.
engine::Template LevelButton() {
    return {.name = "LevelButton", .build = [](GameObject& root) {
                auto* level = root.AddComponent<progress::LevelBttnScript>();
                level->playBttnSprite = "badge_play";
                level->replayBttnSprite = "badge_replay";
                // The handler is named by a string, so the compiler will not notice if the method
                // in LevelBttnScript is renamed.
                K::MakeButton(Face(root, {168, 200}, Palette::CardWhite, 36), level, "PlayLevelBttn");
                K::Label(&root, "Number", {.position = {0, 48}, .size = {168, 60}}, " Level", 34,
                         Palette::TextDark);
                // The star deliberately overhangs the corner: the button's half size is 84 by 100,
                // while the star reaches 62 + 31 = 93 across and 84 + 31 = 115 up.
                K::Picture(&root, "Cleared", {.position = {62, 84}, .size = {62, 62}}, "star",
                           Color::Hex(0xFFFFFF))
                    ->gameObject->SetActive(false);
                K::Picture(&root, "Play", {.position = {0, -34}, .size = {84, 84}}, "badge_play",
                           Color::Hex(0xFFFFFF));
                // Same size and corner radius as the button's face, and added last, so it covers
                // the number and the play badge until it is hidden.
                engine::Image* lock = K::Shape(&root, "Lock", {.size = {168, 200}},
                                               engine::Shape::RoundedRect, Color::Hex(0x9AA0B4, 0.92f), 36);
                K::Picture(lock->gameObject, "Icon", {.size = {76, 76}}, "lock", Palette::TextLight);
            }};
}

// --- the scene ------------------------------------------------------------------------------

void BuildTopBar(GameObject* canvas, shell::UiController& ui) {
    // Stretch fills the parent; raising the lower anchor to the top edge then leaves a full-width
    // strip. With the pivot at the top, its height extends downwards.
    GameObject* top = K::Object("TopBar", &canvas->transform);
    auto* rect = K::Stretch(top);
    rect->anchorMin = {0, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, kTopBarHeight};
    engine::Button* back =
        K::IconButton(top, "BackButton", {.anchor = {0, 0.5f}, .position = {110, 0}, .size = {124, 124}},
                      "back", Palette::Pill, nullptr, "");
    // The button is made without a target or method name, so its operation name is set by hand.
    // The listener makes two calls, the controller's back step first and the scene change second.
    // It holds ui by reference, so the controller must outlive it.
    back->operation = "LevelSelectionBack";
    back->onClick.AddListener(ui.gameObject, [&ui] {
        ui.LevelSelectionBack();
        ui.LoadLevel("MenuScene");
    });
    K::Label(top, "Title", {.size = {600, 120}}, "Chapters", 80, Palette::TextLight);
    engine::Button* home =
        K::IconButton(top, "HomeButton", {.anchor = {1, 0.5f}, .position = {-110, 0}, .size = {124, 124}},
                      "home", Palette::Pill, nullptr, "");
    home->operation = "LevelSelectionHome";
    // Wired like the back button and leading to the same scene, but through LoadFromMenu instead
    // of LoadLevel.
    home->onClick.AddListener(ui.gameObject, [&ui] {
        ui.LevelSelectionHome();
        ui.LoadFromMenu("MenuScene");
    });
}

void BuildChapterList(GameObject* canvas) {
    GameObject* viewport = K::Object("ChapterList", &canvas->transform);
    auto* rect = K::Stretch(viewport);
    rect->pivot = {0.5f, 1};
    // With stretched anchors a negative sizeDelta shrinks the viewport: an area 1920 high leaves
    // 1690 for the list. The pivot is at the top, so moving down by the same 230 places its upper
    // edge at the bar's lower edge.
    rect->sizeDelta = {0, -kTopBarHeight};
    rect->anchoredPosition = {0, -kTopBarHeight};
    auto* catcher = viewport->AddComponent<engine::Image>();  // presses between the entries scroll too
    catcher->color = Color::Hex(0xFFFFFF, 0);
    catcher->raycastTarget = true;

    GameObject* content = K::Object("Content", &viewport->transform);
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    // Tied to the viewport's top edge at full width. The height starts at 0, and with the pivot at
    // the top any height gained extends downwards, so the first chapter stays at the top.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    auto* layout = content->AddComponent<engine::VerticalLayout>();
    layout->spacing = 22;
    layout->padding = {.top = 16, .bottom = 80, .left = 48, .right = 48};
    auto* list = content->AddComponent<progress::LevelSelectionScript>();
    list->chapterPrefab = ChapterEntry();
    list->levelBttnPrefab = LevelButton();
    list->levelBttnBackPanel = LevelPanel();

    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    scroll->content = content;
    scroll->scrollBarColor = Color::Hex(0xFFFFFF, 0.7f);
}

}  // namespace

void BuildLevelSelectionScene() {
    GameObject* canvas = nullptr;
    shell::UiController* ui = K::MenuController("LevelSelectionCanvas", canvas);
    ui->isLevelSelection = true;
    // The list and the bar stay inside the area kept clear of the banner. The fade goes on the
    // canvas itself and is added last, so it covers both of them and the banner's share of the
    // screen.
    GameObject* area = K::BannerSafeArea(canvas);
    BuildChapterList(area);
    BuildTopBar(area, *ui);
    K::FadePanel(canvas);
}

}  // namespace scenes

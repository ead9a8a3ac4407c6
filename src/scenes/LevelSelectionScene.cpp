/*
 * Builds the chapter map as a tree of objects in code. Five template functions describe a chapter
 * card, a band's title strip, the mark of the current chapter, the panel behind the levels and a
 * level tile; BuildChapterList hands them all to the LevelSelectionScript on the scrolled content.
 * The cards, strip and path share one gap constant, because the strip and path hang outside their
 * card's own rectangle. BuildLevelSelectionScene must create the controller and canvas first, then
 * adds the list, the top bar and finally the fade.
 */
#include "scenes/LevelSelectionScene.h"

#include <string>
#include <vector>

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

// In canvas units. The bar takes this height and the list's viewport gives up the same amount, so
// a change here keeps the two edge to edge.
constexpr float kTopBarHeight = 230;
// The cards keep the shape of their art (600 x 120) on every screen, centred.
constexpr float kEntryWidth = 950;
constexpr float kEntryHeight = 190;
constexpr float kPathGap = 76;  // between entries: the dotted path, or the strip of a new band
constexpr float kPanelHeight = 240;
constexpr float kPlateWidth = 560;
constexpr float kPlateLeft = 22;
constexpr float kCardCorner = 40;

// --- templates ------------------------------------------------------------------------------

engine::Image* Face(GameObject& root, glm::vec2 size, Color color, float corner) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    auto* face = root.AddComponent<engine::Image>();
    face->shape = engine::Shape::RoundedRect;
    face->color = color;
    face->cornerRadius = corner;
    return face;
}

// Pins the object to its parent's corners, so it follows the parent's size whatever that is. The
// object must already have a RectTransform, since the result of the lookup is used unchecked; the
// pivot and position stay as they were.
void StretchOver(GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(1.0f));
    rect->SetSizeDelta(glm::vec2(0.0f));
}

// A place on the entry, from its left edge.
Placement FromLeft(float x, float y, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
    // The anchor is the middle of the left edge, so y counts from the card's centre line. With the
    // default pivot x is the centre of the part; with pivot {0, 0.5} it is the left edge, so the
    // plate at 22 with width 560 spans 22 to 582.
    return {.anchor = {0, 0.5f}, .position = {x, y}, .size = size, .pivot = pivot};
}

// A scenic card of the chapter's band. Children by index: the name on its plate, the status
// badge with the count below the name, the arrow, the veil of a locked chapter; then the dotted
// path down to the next card.
engine::Template ChapterEntry() {
    return {
        .name = "Chapter", .build = [](GameObject& root) {
            // The script comes before the button because MakeButton below takes it as the target
            // of the tap.
            auto* chapter = root.AddComponent<progress::ChapterScript>();
            chapter->chapterClearedSP = "badge_cleared";
            chapter->chapterInProgressSP = "badge_progress";
            chapter->chapterLockedSP = "badge_locked";
            chapter->openArrowSpr = "chevron_down";
            chapter->closeArrowSpr = "chevron_up";
            chapter->chapterPictureOf = Scenery::CardArt;
            engine::Image* art = Face(root, {kEntryWidth, kEntryHeight}, Color::Hex(0xFFFFFF), kCardCorner);
            // The card starts with the art of chapter 1. The script holds the CardArt function
            // itself, so it can ask for another chapter's picture.
            art->picture = Scenery::CardArt(1);
            K::MakeButton(art, chapter, "ChapterBttnClick");
            engine::Image* plate =
                K::Shape(&root, "Plate", FromLeft(kPlateLeft, 0, {kPlateWidth, 150}, {0, 0.5f}),
                         engine::Shape::RoundedRect, Palette::MapPlate, 34);
            // Placed from the plate's left edge, so on the card it starts at 22 + 124 = 146. The
            // status badge is centred at 88 and 96 wide, which ends it at 136, 10 short of the
            // name.
            engine::Text* name = K::Label(plate->gameObject, "Name", FromLeft(124, 22, {400, 70}, {0, 0.5f}),
                                          "Chapter", 54, Palette::TextDark);
            name->horizontal = engine::Text::HorizontalAlign::Left;
            engine::Image* status = K::Picture(&root, "Status", FromLeft(kPlateLeft + 66, 0, {96, 96}),
                                               "badge_locked", Color::Hex(0xFFFFFF));
            // A child of the badge, so it moves and hides with it. Its left edge is 58 right of
            // the badge's centre: 88 + 58 = 146, in line with the name above.
            engine::Text* count = K::Label(status->gameObject, "Progress",
                                           {.position = {58, -34}, .size = {300, 50}, .pivot = {0, 0.5f}},
                                           "0 / 5", 38, Palette::TextDark);
            count->horizontal = engine::Text::HorizontalAlign::Left;
            count->gameObject->SetActive(false);
            // Hidden at first, yet it still holds its place among the children, so the veil's
            // index does not shift. Its centre is at 22 + 560 - 52 = 530, which leaves 24 between
            // the arrow and the plate's right end.
            K::Picture(&root, "Arrow", FromLeft(kPlateLeft + kPlateWidth - 52, 0, {56, 56}), "chevron_up",
                       Palette::TextDark)
                ->gameObject->SetActive(false);
            // Added after the plate, badge and arrow, so it is drawn over them. Moving it up would
            // change both that and the child indices.
            GameObject* veil = K::Shape(&root, "Lock", {}, engine::Shape::RoundedRect, Palette::MapLockVeil,
                                        kCardCorner)->gameObject;
            StretchOver(veil);
            // Without this the veil would catch the taps, and a locked card's button would never
            // hear them.
            veil->GetComponent<engine::Image>()->raycastTarget = false;
            // Hangs below the card from its bottom edge: centred 38 down and 68 high, it runs from
            // 4 to 72 in a gap of 76, clear of both cards by 4.
            engine::Image* path =
                K::Picture(&root, "Path",
                           {.anchor = {0.5f, 0}, .position = {0, -kPathGap / 2}, .size = {16, kPathGap - 8}},
                           "path_dots", Color::Hex(0xFFFFFF, 0.8f));
            path->raycastTarget = false;
        }};
}

// Above the card that opens a band, in the gap the path would take: the band's name.
engine::Template BandStrip() {
    return {.name = "BandStrip", .build = [](GameObject& root) {
                auto* rect = root.AddComponent<engine::RectTransform>();
                // Anchored to the middle of the card's top edge and raised by half the gap. At 60
                // high it keeps 8 free above and below within the 76.
                rect->SetAnchors({0.5f, 1});
                rect->SetAnchoredPosition({0, kPathGap / 2});
                rect->SetSizeDelta({900, 60});
                // One rule on each side of the pill: centred 300 out and 240 wide, each spans 180
                // to 420, while the pill ends at 150.
                for (const float side : {-1.0f, 1.0f})
                    K::Shape(&root, "Rule", {.position = {side * 300, 0}, .size = {240, 6}},
                             engine::Shape::RoundedRect, Color::Hex(0xFFFFFF, 0.75f), 3);
                engine::Image* pill = K::Shape(&root, "Pill", {.size = {300, 60}}, engine::Shape::RoundedRect,
                                               Palette::MapPlate, 30);
                K::Label(pill->gameObject, "Title", {.size = {300, 60}}, "", 40, Palette::TextDark);
            }};
}

// On the card of the chapter being played, under its plate: a white rim round the card and a tag
// at its top right.
engine::Template HereMark() {
    return {.name = "YouAreHere", .build = [](GameObject& root) {
                // StretchOver looks up the RectTransform, so it has to be added first.
                root.AddComponent<engine::RectTransform>();
                StretchOver(&root);
                StretchOver(K::Picture(&root, "Rim", {}, "card_rim", Color::Hex(0xFFFFFF))->gameObject);
                // Centred on the card's top edge, half of it above. It spans 315 to 25 from the
                // right edge, so on a card 950 wide it begins at 635, past the plate's end at 582.
                engine::Image* tag =
                    K::Shape(&root, "Tag", {.anchor = {1, 1}, .position = {-170, 0}, .size = {290, 64}},
                             engine::Shape::RoundedRect, Palette::Accent, 32);
                K::Picture(tag->gameObject, "Pin", {.position = {-110, 2}, .size = {44, 44}}, "pin",
                           Color::Hex(0xFFFFFF));
                K::Label(tag->gameObject, "Text", {.position = {22, 0}, .size = {230, 64}}, "You are here",
                         34, Palette::TextLight);
                // Gathered after the last child is made; an image added below this loop would keep
                // its own setting and could swallow taps.
                std::vector<engine::Image*> images;
                root.GetComponentsInChildren(images, true);
                for (engine::Image* image : images) image->raycastTarget = false;  // taps go to the card
            }};
}

engine::Template LevelPanel() {
    return {.name = "LevelPanel", .build = [](GameObject& root) {
                // As wide and as round as the cards, so it reads as part of the chapter. A level
                // tile 200 high leaves 20 above and below when centred.
                Face(root, {kEntryWidth, kPanelHeight}, Color::Hex(0xFFFFFF, 0.3f), kCardCorner);
            }};
}

// In the cards' style: a white tile with the number on top. Children by index: the number, the
// cleared star, the play badge, the lock (a frosted veil with its icon: the number stays legible).
engine::Template LevelButton() {
    return {.name = "LevelButton", .build = [](GameObject& root) {
                auto* level = root.AddComponent<progress::LevelBttnScript>();
                level->playBttnSprite = "badge_play";
                level->replayBttnSprite = "badge_replay";
                K::MakeButton(Face(root, {168, 200}, Palette::MapPlate, 34), level, "PlayLevelBttn");
                // The last chapters' four-digit numbers shrink, clear of the tile's round corners.
                K::FittedLabel(&root, "Number", {.position = {0, 52}, .size = {152, 60}}, " Level", 34,
                               Palette::TextDark, engine::Text::Fit::Shrink);
                // Overhangs the tile's top right corner: it reaches 93 across and 115 up from the
                // centre, where the tile ends at 84 and 100.
                K::Picture(&root, "Cleared", {.position = {62, 84}, .size = {62, 62}}, "star",
                           Color::Hex(0xFFFFFF))
                    ->gameObject->SetActive(false);
                // Reaches from -74 to 14, below the number's box, which starts at 22.
                K::Picture(&root, "Play", {.position = {0, -30}, .size = {88, 88}}, "badge_play",
                           Color::Hex(0xFFFFFF));
                // Last among the tile's children, so it covers number, star and play badge, and
                // its icon sits on the same centre as the badge.
                engine::Image* lock = K::Shape(&root, "Lock", {.size = {168, 200}},
                                               engine::Shape::RoundedRect, Palette::MapLockVeil, 34);
                lock->raycastTarget = false;
                K::Picture(lock->gameObject, "Icon", {.position = {0, -30}, .size = {72, 72}}, "badge_locked",
                           Color::Hex(0xFFFFFF));
            }};
}

// --- the scene ------------------------------------------------------------------------------

void BuildTopBar(GameObject* canvas, shell::UiController& ui) {
    GameObject* top = K::Object("TopBar", &canvas->transform);
    // Stretched across the parent, then its lower anchors are lifted to the top edge. With both
    // anchors on one line, the height in the size delta is the bar's real height.
    auto* rect = K::Stretch(top);
    rect->SetAnchorMin({0, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, kTopBarHeight});
    engine::Button* back =
        K::IconButton(top, "BackButton", {.anchor = {0, 0.5f}, .position = {110, 0}, .size = {124, 124}},
                      "back", Palette::Pill, nullptr, "");
    back->operation = "LevelSelectionBack";
    // Both calls belong to one tap, so a listener is added here instead of a target and method
    // name. It holds the controller by reference, so the controller must live as long as the
    // button can be pressed.
    back->onClick.AddListener(ui.gameObject, [&ui] {
        ui.LevelSelectionBack();
        ui.LoadLevel("MenuScene");
    });
    K::Label(top, "Title", {.size = {600, 120}}, "Chapters", 80, Palette::TextLight);
    engine::Button* home =
        K::IconButton(top, "HomeButton", {.anchor = {1, 0.5f}, .position = {-110, 0}, .size = {124, 124}},
                      "home", Palette::Pill, nullptr, "");
    home->operation = "LevelSelectionHome";
    // Leads to the same scene as the back button, but through LoadFromMenu and with its own
    // controller call first.
    home->onClick.AddListener(ui.gameObject, [&ui] {
        ui.LevelSelectionHome();
        ui.LoadFromMenu("MenuScene");
    });
}

void BuildChapterList(GameObject* canvas) {
    GameObject* viewport = K::Object("ChapterList", &canvas->transform);
    // The viewport fills the parent less the bar: in a parent 1920 high it is 1690 high, and with
    // its pivot at the top it starts 230 down and ends at the foot.
    auto* rect = K::Stretch(viewport);
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, -kTopBarHeight});
    rect->SetAnchoredPosition({0, -kTopBarHeight});
    auto* catcher = viewport->AddComponent<engine::Image>();  // presses between the entries scroll too
    catcher->color = Color::Hex(0xFFFFFF, 0);
    catcher->raycastTarget = true;

    GameObject* content = K::Object("Content", &viewport->transform);
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    // Anchored and pivoted at the top, so added height grows downward and the first card stays
    // put.
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 0});
    auto* layout = content->AddComponent<engine::VerticalLayout>();
    // Stretching would pull the cards off the shape of their art.
    layout->stretchWidth = false;
    layout->spacing = kPathGap;
    // The first chapter opens a band, so its strip needs room above the card: it reaches 38 + 30 =
    // 68 up, and the padding is 86.
    layout->padding = {.top = kPathGap + 10, .bottom = 80, .left = 48, .right = 48};
    auto* list = content->AddComponent<progress::LevelSelectionScript>();
    list->chapterPrefab = ChapterEntry();
    list->levelBttnPrefab = LevelButton();
    list->levelBttnBackPanel = LevelPanel();
    list->bandStripPrefab = BandStrip();
    list->hereMarkPrefab = HereMark();
    // A title only for the chapter that opens a band, an empty string for the others. Chapters
    // count from 1, hence the minus one: chapter 1 gives remainder 0.
    list->bandTitleOf = [](int chapter) {
        return (chapter - 1) % Scenery::ChaptersPerBand == 0 ? Scenery::BandTitle(chapter) : std::string();
    };
    // Parented beside the viewport, not inside the content, so it does not scroll away with the
    // cards. It starts with no text; the script gets the label to fill in.
    list->lockedNotice = K::Toast(canvas, "LockedNotice", "");
    list->lockedNoticeText = list->lockedNotice->GetComponentInChildren<engine::Text>(true);

    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    scroll->content = content;
    scroll->scrollBarColor = Color::Hex(0xFFFFFF, 0.7f);
}

}  // namespace

void BuildLevelSelectionScene() {
    GameObject* canvas = nullptr;
    // Fills in canvas through its reference parameter, so nothing can be parented before this
    // call.
    shell::UiController* ui = K::MenuController("LevelSelectionCanvas", canvas);
    ui->isLevelSelection = true;
    GameObject* area = K::BannerSafeArea(canvas);
    // List and bar share the banner-safe area, the bar added second so that it lies above the
    // list. The fade goes on the whole canvas, after both, to cover them and the banner's space.
    BuildChapterList(area);
    BuildTopBar(area, *ui);
    K::FadePanel(canvas);
}

}  // namespace scenes

/*
 * Builds the object tree of a playable level: camera, letter wheel, word grid, heads-up canvas,
 * dialogues and the links between them. BuildGamePlayScene at the end runs the helpers, which
 * create objects through SceneKit and store pointers to them in three shared components:
 * GameController, UiController and PlayFeedback. Handlers are named by string, so the compiler
 * does not notice when a method they name is renamed. Order matters twice over: later helpers read
 * fields that earlier ones filled, and objects built later on a canvas lie over their earlier
 * siblings. The tile, cell and coin templates are only stored here; their build functions run when
 * an instance is made.
 */
#include "scenes/GamePlayScene.h"

#include "economy/CoinScript.h"
#include "economy/FlyToTarget.h"
#include "economy/Rotate.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/CircleCollider2D.h"
#include "engine/ColorFlash.h"
#include "engine/GameObject.h"
#include "engine/HorizontalLayout.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Shake.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "play/AccessibilityLook.h"
#include "play/BonusCountBadge.h"
#include "play/ChapterMoment.h"
#include "play/CharScript.h"
#include "play/FirstLevelGuide.h"
#include "play/FoundWordsList.h"
#include "play/GameController.h"
#include "play/KeyboardPlay.h"
#include "play/MatchedWordTileScript.h"
#include "play/MeaningCard.h"
#include "play/PlayFeedback.h"
#include "play/SolvedRowTap.h"
#include "scenes/ChapterMomentContent.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenery.h"
#include "scenes/SettingsContent.h"
#include "scenes/VideoCoinsDialogue.h"
#include "scenes/VideoShopPanel.h"
#include "services/NativeShareScript.h"
#include "services/ShareOnSocialMedia.h"
#include "shared/GameSettings.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"
#include "shell/BannerClearance.h"
#include "shell/SettingsDialogue.h"
#include "shell/UiController.h"

namespace scenes {

using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using P = AnimationTrack::Property;
using play::GameController;
using K = SceneKit;

namespace {

// World layout (camera size 7: the view is 14 units tall, about 7.9 wide on 9:16).
constexpr glm::vec3 kWheelCentre{0, -3.75f, 5};
// The disc's full width, not its radius: centred at y -3.75 it reaches 1.85 units either way, from
// -5.6 up to -1.9.
constexpr float kWheelDisc = 3.7f;
constexpr glm::vec3 kGridRoot{0, 2.7f, 0};
// In world terms the row sits at -3.75 + 2.5 = -1.25, clear of the disc's top at -1.9. The notices
// use the same height, so moving the row moves them too.
constexpr float kPreviewRowY = 2.5f;   // above the wheel centre
// Multiplies with the template's own 0.4 scale: a 0.9 tile shows at 0.9 * 0.4 * 1.6 = 0.576 units
// in the row.
constexpr float kPreviewScale = 1.6f;  // preview tiles land near their cells' size (see the tile template)
constexpr float kCellSize = 0.9f;
// Standard sizes, before the player's letter scale. Templates pass them through LetterSize, while
// AccessibilityLook is given them unscaled.
constexpr float kWheelLetter = 0.8f, kCellLetter = 0.62f, kPreviewLetter = 0.66f;  // letter sizes, world units
constexpr glm::vec2 kNoticeSize{3.8f, 0.72f};  // the pills in the preview row's band
constexpr float kNoticeLetter = 0.42f;
constexpr glm::vec2 kGuideTextSize{6.4f, 0.66f};  // one line, within the narrowest view (7.3 units)
constexpr float kGuideLetter = 0.3f;
// Added to the preview row's height, which puts the guide text at world y -0.5. Its lower edge is
// then -0.5 - 0.33 = -0.83, just above a notice pill's top at -1.25 + 0.36 = -0.89, so the two do
// not overlap.
constexpr float kGuideTextLift = 0.75f;
constexpr float kTraceWidth = 0.17f;

// The top bar: its height in canvas units, and the world y of its lower edge at its lowest (camera
// size 7, the canvas fitted to 1920 units of screen height; on tall screens it lies higher).
constexpr float kTopBarHeight = 170;
// The bar's 170 canvas units are 170 * 14 / 1920, about 1.24 world units, so its foot lies near y
// 5.76. The scenery and the chapter moment are both built from this value.
constexpr float kTopBarFoot = 7 - kTopBarHeight * 14 / 1920;

// Sorting orders of world pictures.
constexpr int kCellOrder = 1, kDiscOrder = 0, kLineOrder = 2, kTileOrder = 3, kNoticeOrder = 4,
              kPreviewOrder = 6, kTrailOrder = kLineOrder, kGuideOrder = 8, kSparkleOrder = kCellOrder,
              kCoinOrder = 50;  // the trail glows under the tiles

std::shared_ptr<const engine::AudioClip> Sound(const char* name) { return engine::AudioClip::Load(name); }

// Returns the renderer so that callers can still set a picture on it. The corner radius stays 0
// unless given, which suits the circles and plain rectangles.
engine::SpriteRenderer* Sprite(GameObject* object, engine::Shape shape, glm::vec2 size, Color color, int order,
                               float corner = 0) {
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
    sprite->cornerRadius = corner;
    return sprite;
}

// Leaves the text empty; a caller or the component that owns the object fills it in. The box is in
// world units, like the font size.
engine::Text* WorldLabel(GameObject* object, float fontSize, Color color, int order, glm::vec2 box) {
    auto* label = object->AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->color = color;
    label->sortingOrder = order;
    label->size = box;
    return label;
}

// --- templates ------------------------------------------------------------------------------

// The look the settings ask for, as new tiles and cells are made (AccessibilityLook keeps live ones).
const play::PuzzleLook& Look() { return play::AccessibilityLook::Current(Palette::StandardLook, Palette::ColourSafeLook); }
// Reads the setting at the moment of the call. The templates call it inside their build functions,
// so a tile made after the player changes the letter size comes out in the new size.
float LetterSize(float standard) { return standard * shared::GameSettings::LetterScale(); }

// The colours for the idle and used states are handed to CharScript, and the disc starts in the
// idle one, fully transparent, so that at first just the dark letter shows on the wheel.
engine::Template LetterTile() {
    return {.name = "LetterTile", .build = [](GameObject& root) {
                auto* tile = root.AddComponent<play::CharScript>();
                tile->discIdle = Palette::Accent.WithAlpha(0);
                tile->discUsed = Palette::Accent;
                tile->letterIdle = Palette::LetterDark;
                tile->letterUsed = Palette::TextLight;
                // Slightly wider than the visible disc, whose radius is 0.98 / 2 = 0.49. It sits
                // on the root, so it does not depend on the disc's or letter's own transform.
                root.AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
                GameObject* disc = K::Object("Disc", &root.transform);
                Sprite(disc, engine::Shape::Circle, glm::vec2(0.98f), tile->discIdle, kTileOrder);
                // A child of the disc, so whatever moves or scales the disc carries the letter
                // along. It draws one order higher to stay readable on the used colour.
                GameObject* letter = K::Object("Letter", &disc->transform);
                WorldLabel(letter, LetterSize(kWheelLetter), Palette::LetterDark, kTileOrder + 1, glm::vec2(1.0f));
            }};
}

engine::Template PreviewTile() {
    return {.name = "PreviewTile",
            .build = [](GameObject& root) {
                Sprite(&root, engine::Shape::RoundedRect, glm::vec2(kCellSize), Palette::Accent, kPreviewOrder, 0.2f);
                root.AddComponent<play::MatchedWordTileScript>();
                GameObject* letter = K::Object("Letter", &root.transform);
                WorldLabel(letter, LetterSize(kPreviewLetter), Palette::TextLight, kPreviewOrder + 2, glm::vec2(kCellSize));
                GameObject* accepted = K::Object("Accepted", &root.transform);
                Sprite(accepted, engine::Shape::RoundedRect, glm::vec2(kCellSize), Look().accepted, kPreviewOrder + 1, 0.2f);
                GameObject* tick = K::Object("Tick", &accepted->transform);
                // Puts the tick in the upper right corner: centred at 0.27 and 0.36 wide, it
                // reaches 0.45, exactly the edge of a 0.9 tile.
                tick->transform.localPosition = {kCellSize * 0.3f, kCellSize * 0.3f, 0};
                Sprite(tick, engine::Shape::Rect, glm::vec2(kCellSize * 0.4f), Palette::TextLight, kPreviewOrder + 3)->picture =
                    "check";
                // The tick's own switch records whether the current look wants a mark at all.
                // Because it hangs under the accepted cover, it stays unseen until that cover is
                // turned on, whatever this sets.
                tick->SetActive(Look().acceptedMark);
                accepted->SetActive(false);
            },
            .scale = glm::vec3(0.4f)};
}

// The hidden face is the root, and the shown face is a child laid over it with the text and hint
// mark beneath it in the tree. Switching or scaling that child affects the whole revealed letter
// at once. The coin hangs on the root instead, so it can show while the letter is off.
engine::Template GridCell() {
    return {.name = "Cell", .build = [](GameObject& root) {
                Sprite(&root, engine::Shape::RoundedRect, glm::vec2(kCellSize), Look().cellHidden, kCellOrder, 0.16f);
                GameObject* letter = K::Object("Letter", &root.transform);
                Sprite(letter, engine::Shape::RoundedRect, glm::vec2(kCellSize), Look().cellShown, kCellOrder + 1, 0.16f);
                GameObject* text = K::Object("Text", &letter->transform);
                WorldLabel(text, LetterSize(kCellLetter), Palette::LetterDark, kCellOrder + 2, glm::vec2(kCellSize));
                // A bought letter pops in and keeps a small green corner mark, unlike a traced one.
                GameObject* mark = K::Object("HintMark", &letter->transform);
                mark->transform.localPosition = {-0.29f, 0.29f, 0};
                Sprite(mark, engine::Shape::Circle, glm::vec2(0.15f), Palette::HintMark, kCellOrder + 3);
                mark->SetActive(false);
                // The animator sits on the letter, so the hint mark and text scale with it while
                // the cell behind stays still. The clip overshoots to 1.25 at 0.14 seconds and
                // ends on 1, leaving the letter at its normal size.
                auto* pop = letter->AddComponent<engine::Animator>();
                pop->clips = {{.name = "pop", .length = 0.32f,
                               .tracks = {{.property = P::Scale, .keys = {{0, 0.2f}, {0.14f, 1.25f}, {0.32f, 1}}}}}};
                pop->triggers = {{"Pop", "pop"}};
                GameObject* coin = K::Object("Coin", &root.transform);
                // Lower right corner, opposite the hint mark: 0.27 + 0.15 = 0.42, just inside the
                // cell's edge at 0.45.
                coin->transform.localPosition = {0.27f, -0.27f, 0};
                auto* sprite = Sprite(coin, engine::Shape::Circle, glm::vec2(0.3f), Color::Hex(0xFFFFFF), kCellOrder + 3);
                sprite->picture = "coin";
                coin->AddComponent<economy::CoinScript>();
                coin->SetActive(false);
            }};
}

// Drawn at order 50, above the other world pictures built here, so a coin in flight is not hidden
// by tiles or notices.
engine::Template FlyingCoin() {
    return {.name = "Coin", .build = [](GameObject& root) {
                Sprite(&root, engine::Shape::Circle, glm::vec2(0.5f), Color::Hex(0xFFFFFF), kCoinOrder)->picture = "coin";
                root.AddComponent<economy::FlyToTarget>();
            }};
}

// --- world ----------------------------------------------------------------------------------

shell::UiController* BuildCamera(const Palette::Gradient& sky) {
    auto* ui = K::MainCamera(sky)->AddComponent<shell::UiController>();
    ui->gamePlay = true;
    ui->bttnClickSound = Sound("click");
    ui->playButtonSound = Sound("click");
    return ui;
}

// Stores the wheel's root in ui.belowWordsParent, which BuildGuide and BuildNotices read to place
// their pills. It has to run before both.
void BuildWheel(GameController& game, shell::UiController& ui) {
    GameObject* below = K::Object("BelowWords");
    below->transform.localPosition = kWheelCentre;
    ui.belowWordsParent = &below->transform;
    GameObject* disc = K::Object("WheelDisc", &below->transform);
    Sprite(disc, engine::Shape::Circle, glm::vec2(kWheelDisc), Palette::WheelDisc, kDiscOrder);
    GameObject* centre = K::Object("CenterOfGivenWord", &below->transform);
    // Order 2 puts the traced line over the disc at 0 and under the letter tiles at 3, so letters
    // stay legible while a word is drawn. The rounded caps soften the ends of the line.
    auto* line = centre->AddComponent<engine::LineRenderer>();
    line->width = kTraceWidth;
    line->color = Palette::Accent;
    line->numCapVertices = 8;
    line->sortingOrder = kLineOrder;
    game.centerOfGivenWord = &centre->transform;
    GameObject* previewRoot = K::Object("FoundWords", &below->transform);
    previewRoot->transform.localPosition = {0, kPreviewRowY, 0};
    previewRoot->transform.localScale = glm::vec3(kPreviewScale);
    GameObject* preview = K::Object("MatchedWordParent", &previewRoot->transform);
    // Follows from the preview tile: 0.9 * 0.4 = 0.36 is its scaled width, and 1.08 adds a small
    // margin, giving about 0.39 before the row's own 1.6 scale.
    preview->AddComponent<engine::HorizontalLayout>()->spacing = kCellSize * 0.4f * 1.08f;
    game.matchedWordParent = &preview->transform;
    // Has no parent, unlike the rest of the wheel, so its position is a world position and is not
    // shifted by the wheel's centre. It starts hidden.
    GameObject* trail = K::Object("TapFollowTrail");
    Sprite(trail, engine::Shape::Circle, glm::vec2(0.6f), Palette::Accent.WithAlpha(0.35f), kTrailOrder);
    trail->SetActive(false);
    game.tapFollowTrail = &trail->transform;
}

void BuildGrid(GameController& game) {
    GameObject* grid = K::Object("WordsGrid");
    grid->transform.localPosition = kGridRoot;
    game.wordsGridParent = &grid->transform;
}

// --- interface ------------------------------------------------------------------------------

// A banner shown over a play dialogue sits below the top bar, never over it.
void KeepBannersBelow(GameObject* top, engine::RectTransform* rect, GameObject* canvas) {
    auto* clearance = top->AddComponent<shell::BannerClearance>();
    clearance->panel = rect;
    clearance->canvas = canvas->GetComponent<engine::Canvas>();
}

// Fills the bar and leaves several pieces with the game: the bar's rectangle as the ceiling for
// the grid, the level title, the coin picture and the coin count. BuildCoinCounterSlot later
// relies on the coin count made here.
void BuildTopBar(GameObject* canvas, GameController& game, shell::UiController& ui,
                 services::ShareOnSocialMedia& askFriend) {
    GameObject* top = K::Object("TopPanel", &canvas->transform);
    auto* rect = K::Stretch(top);
    // Turns the stretched rectangle into a strip along the top: both anchors now lie on the upper
    // edge, a width delta of 0 keeps the full canvas width, and the top pivot makes the 170 units
    // extend downwards.
    rect->SetAnchorMin({0, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, kTopBarHeight});
    ui.topPanel = &top->transform;
    KeepBannersBelow(top, rect, canvas);
    game.gridCeiling = rect;
    // On a 1080-unit wide canvas (9:16) the row just fits: the two buttons end at 298, the level
    // pill spans 355 to 725 and the coin pill 795 to 1045. Widening a piece eats into gaps of 57
    // and 70 units.
    K::IconButton(top, "PauseButton", {.anchor = {0, 0.5f}, .position = {100, 0}, .size = {116, 116}}, "pause",
                  Palette::Pill, &game, "ShowPausedDialogue");
    K::IconButton(top, "AskFriendButton", {.anchor = {0, 0.5f}, .position = {240, 0}, .size = {116, 116}}, "share",
                  Palette::Pill, &askFriend, "ShareScore");
    engine::Image* levelPill =
        K::Shape(top, "LevelPill", {.size = {370, 96}}, engine::Shape::RoundedRect, Palette::Pill, 48);
    // Shrinks for the daily level's date, the longest title the pill holds, clear of its round ends.
    game.levelNumText = K::FittedLabel(levelPill->gameObject, "LevelNumText", {.size = {320, 96}}, "Level 1",
                                       50, Palette::TextLight, engine::Text::Fit::Shrink);
    engine::Image* coinPill = K::Shape(top, "CoinPill", {.anchor = {1, 0.5f}, .position = {-160, 0}, .size = {250, 96}},
                                       engine::Shape::RoundedRect, Palette::Pill, 48);
    // Players look for more coins at the counter: it opens the video-for-coins offer.
    K::MakeButton(coinPill, &game, "OpenVideoToGetCoinsDialogue");
    engine::Image* plus = K::Shape(coinPill->gameObject, "More", {.position = {112, -30}, .size = {46, 46}},
                                   engine::Shape::Circle, Palette::ButtonGreen);
    K::Label(plus->gameObject, "Plus", {.size = {46, 46}}, "+", 40, Palette::TextLight);
    engine::Image* coin = K::Picture(coinPill->gameObject, "CoinImg", {.position = {-80, 0}, .size = {84, 84}}, "coin",
                                     Color::Hex(0xFFFFFF));
    game.coinImg = &coin->transform();
    // The same transform serves as the coin picture and as the place flying coins head for, so
    // moving the picture moves their target with it.
    game.coinLerpDestPos = &coin->transform();
    // Must stay a direct child of the coin pill, because BuildCoinCounterSlot finds the pill as
    // this label's parent.
    game.coinsText = K::Label(coinPill->gameObject, "CoinsText", {.position = {30, 0}, .size = {150, 90}}, "0", 52,
                              Palette::TextLight);
    K::CoinPop(game.coinsText->gameObject);
}

// The bonus button wiggles for a word found again and pulses when a new one lands, with a "+1"
// rising over it.
void AddExtraWordsMotions(engine::Button* extra, GameController& game, play::PlayFeedback& feel) {
    auto* motions = extra->gameObject->AddComponent<engine::Animator>();
    motions->clips = {{.name = "wiggle", .length = 0.5f,
                       .tracks = {{.property = P::EulerZ, .keys = {{0, 0}, {0.1f, 14}, {0.2f, -12}, {0.3f, 8}, {0.4f, -4}, {0.5f, 0}}},
                                  {.property = P::Scale, .keys = {{0, 1}, {0.15f, 1.15f}, {0.5f, 1}}}}},
                      {.name = "pulse", .length = 0.45f,
                       .tracks = {{.property = P::Scale, .keys = {{0, 1}, {0.12f, 1.28f}, {0.26f, 0.94f}, {0.45f, 1}}}}}};
    motions->triggers = {{"Animate", "wiggle"}, {"Pulse", "pulse"}};
    game.extraWordBtn = motions;
    feel.extraWordsButton = motions;
    engine::Image* plus = K::Shape(extra->gameObject, "PlusOne", {.position = {0, 120}, .size = {112, 68}},
                                   engine::Shape::RoundedRect, Palette::CoinGold, 34);
    K::Label(plus->gameObject, "Text", {.size = {112, 68}}, "+1", 46, Palette::TextDark);
    // The chip rises over the button, so without this it would take taps meant for whatever lies
    // under it.
    plus->gameObject->AddComponent<engine::CanvasGroup>()->blocksPointer = false;
    auto* rise = plus->gameObject->AddComponent<engine::Animator>();
    // The Active track switches the chip on at the start and off at 0.95 seconds, so nothing else
    // has to hide it afterwards. Alpha has already faded to 0 by then, which keeps the switch from
    // being seen. The height offsets run from -30 to 70 around its resting place.
    rise->clips = {{.name = "show", .length = 0.95f,
                    .tracks = {{.property = P::Active, .keys = {{0, 1}, {0.95f, 0}}},
                               {.property = P::OffsetY, .keys = {{0, -30}, {0.25f, 20}, {0.95f, 70}}},
                               {.property = P::Scale, .keys = {{0, 0.5f}, {0.16f, 1.18f}, {0.3f, 1}}},
                               {.property = P::Alpha, .keys = {{0, 0}, {0.1f, 1}, {0.65f, 1}, {0.95f, 0}}}}}};
    rise->triggers = {{"Show", "show"}};
    plus->gameObject->SetActive(false);
    feel.plusOne = rise;
}

// Skipping reads as skipping, not as the video-for-coins offer: a fast-forward mark with a small
// video badge (a video pays for the skip), on a colour of its own, and its name beneath it as the
// hint's price is beneath the hint.
void BuildSkipButton(GameObject* canvas, GameController& game) {
    engine::Button* skip = K::IconButton(canvas, "SkipButton", {.position = {420, -650}, .size = {150, 150}},
                                         "skip", Palette::ButtonSkip, &game, "SkipButton");
    engine::Image* name = K::Shape(skip->gameObject, "Caption", {.position = {0, -86}, .size = {124, 54}},
                                   engine::Shape::RoundedRect, Palette::Pill, 27);
    K::Label(name->gameObject, "Text", {.size = {124, 54}}, "Skip", 36, Palette::TextLight);
    game.skipButton = skip->gameObject;
}

// The bonus button counts the words found towards its bonus on a small badge; at a full bar the
// dot takes the badge's place with the same count.
void BuildBonusBadge(engine::Button* extra, GameController& game) {
    auto* badge = extra->gameObject->AddComponent<play::BonusCountBadge>();
    badge->game = &game;
    // One placement for both discs, so the change from one to the other does not shift the count.
    const Placement place{.position = {52, 52}, .size = {56, 56}};
    engine::Image* counting =
        K::Shape(extra->gameObject, "CountBadge", place, engine::Shape::Circle, Palette::CoinGold);
    badge->counting = counting->gameObject;
    badge->countingText =
        K::Label(counting->gameObject, "Count", {.size = place.size}, "0", 32, Palette::TextDark);
    engine::Image* dot =
        K::Shape(extra->gameObject, "NotificationDot", place, engine::Shape::Circle, Palette::BonusDot);
    badge->readyText = K::Label(dot->gameObject, "Count", {.size = place.size}, "10", 30, Palette::TextLight);
    game.extraWordNotificationDot = dot->gameObject;
}

// Needs the feedback component already made, since it both reads the warning colour from it and
// stores the price's shake and flash there.
void BuildSideButtons(GameObject* canvas, GameController& game, play::PlayFeedback& feel) {
    engine::Button* extra = K::IconButton(canvas, "ExtraWordsButton", {.position = {-420, -350}, .size = {150, 150}},
                                          "book", Palette::ButtonBlue, &game, "ShowExtraWordsDialogue");
    game.extraWordsBttn = extra->gameObject;
    BuildBonusBadge(extra, game);
    AddExtraWordsMotions(extra, game, feel);
    K::IconButton(canvas, "ShuffleButton", {.position = {-420, -650}, .size = {150, 150}}, "shuffle", Palette::ButtonBlue,
                  &game, "ShuffleGivenWords");
    engine::Button* hint = K::IconButton(canvas, "HintButton", {.position = {420, -350}, .size = {150, 150}}, "hint",
                                         Palette::ButtonGreen, &game, "ShowHint");
    // Overlaps the button on purpose: the pill is centred 86 below the hint's middle and reaches
    // up to -59, while the button's lower edge is at -75.
    engine::Image* price = K::Shape(hint->gameObject, "Price", {.position = {0, -86}, .size = {124, 54}},
                                    engine::Shape::RoundedRect, Palette::Pill, 27);
    K::Picture(price->gameObject, "Coin", {.position = {-36, 0}, .size = {40, 40}}, "coin", Color::Hex(0xFFFFFF));
    game.hintDeductionText = K::Label(price->gameObject, "HintPrice", {.position = {14, 0}, .size = {80, 54}}, "60", 36,
                                      Palette::TextLight);
    auto* shake = price->gameObject->AddComponent<engine::Shake>();
    shake->amplitude = 16;
    shake->duration = 0.4f;
    feel.hintPriceShake = shake;
    auto* flash = price->gameObject->AddComponent<engine::ColorFlash>();
    // Taken from the feedback component while the scene is being built, so that the warning colour
    // has one definition.
    flash->color = feel.warningColor;
    flash->duration = 0.4f;
    flash->includeChildren = false;  // the pill reddens, its coin stays gold
    feel.hintPriceFlash = flash;
    BuildSkipButton(canvas, game);
}

// A new bonus word flies to its button as one chip, above the interface.
void BuildBonusWordChip(GameObject* canvas, play::PlayFeedback& feel) {
    engine::Image* chip = K::Shape(canvas, "BonusWordChip", {.size = {300, 84}}, engine::Shape::RoundedRect,
                                   Palette::Accent, 22);
    // The label's box is twice the chip's starting width, so a long word is not confined to those
    // 300 units.
    feel.bonusWordChipText = K::Label(chip->gameObject, "Word", {.size = {600, 84}}, "", 54, Palette::TextLight);
    feel.bonusWordChip = chip->gameObject->GetComponent<engine::RectTransform>();
    chip->gameObject->SetActive(false);
}

// Glints behind a bonus word's flight and on the bonus button, above the interface.
void BuildButtonSparkles(GameObject* canvas, play::PlayFeedback& feel) {
    GameObject* glints = K::Object("ButtonSparkles", &canvas->transform);
    // Stretched over the whole canvas, because the glints follow a flight across it rather than
    // staying at one button.
    K::Stretch(glints);
    auto* system = glints->AddComponent<engine::ParticleSystem>();
    system->look = engine::ParticleSystem::Look::Spark;
    system->picture = "sparkle";
    system->capacity = 128;  // a bonus word's trail and its landing
    system->seed = 7;
    feel.buttonSparkles = system;
}

// A notice pill in the preview row's band, between the grid and the wheel: the grid fills the room
// above it, and the row is empty whenever a notice shows (judging has just cleared it).
GameObject* PreviewRowNotice(engine::Transform* band, const std::string& name, const std::string& text,
                             Color face, int order, glm::vec2 size = kNoticeSize,
                             float letter = kNoticeLetter) {
    GameObject* pill = K::Object(name, band);
    pill->transform.localPosition = {0, kPreviewRowY, 0};
    // A corner radius of half the height gives fully round ends: 0.36 for the standard 0.72 pill.
    Sprite(pill, engine::Shape::RoundedRect, size, face, order, size.y / 2);
    GameObject* label = K::Object("Text", &pill->transform);
    WorldLabel(label, letter, Palette::TextLight, order + 1, size)->text = text;
    pill->SetActive(false);
    return pill;
}

void BuildNotices(shell::UiController& ui, GameController& game) {
    game.cheerUpObj =
        PreviewRowNotice(ui.belowWordsParent, "CheerUpObj", "Great!", Palette::Accent, kNoticeOrder);
    game.cheeringSprites = {"Great!", "Awesome!", "Brilliant!", "Splendid!", "Fantastic!", "Super!"};
    // Over a cheer that may still show.
    game.alreadyMadeBAr = PreviewRowNotice(ui.belowWordsParent, "AlreadyFoundBar", "Already found",
                                           Palette::NoticeBar, kNoticeOrder + 2);
}

// --- dialogues ------------------------------------------------------------------------------

// Returns the settings button, bound once the settings dialogue (built above the pause card) exists.
engine::Button* BuildPauseDialogue(GameObject* canvas, GameController& game, shell::UiController& ui) {
    Dialogue d = K::MakeDialogue(canvas, "PauseDialogue", {820, 1000}, "Open", "Close");
    K::Title(d, "Paused");
    K::TextButton(d.card, "ResumeButton", {.position = {0, 200}, .size = {560, 130}}, "Resume", Palette::ButtonGreen,
                  Palette::TextLight, &game, "HidePauseDialogue");
    K::TextButton(d.card, "ReplayButton", {.position = {0, 45}, .size = {560, 130}}, "Replay", Palette::ButtonBlue,
                  Palette::TextLight, &game, "ReplayGame");
    engine::Button* home = K::TextButton(d.card, "HomeButton", {.position = {-145, -110}, .size = {270, 130}}, "Home",
                                         Palette::ButtonSecondary, Palette::TextDark, nullptr, "");
    // Set by hand because the button was made without a target or handler name; the listener below
    // does the actual work.
    home->operation = "GoToLevel";
    // The captured references lead to the components themselves, not to this function's
    // parameters, so they remain valid after it returns for as long as the components live.
    // GameStartedSkip runs first, before the scene change is asked for. Chapters makes no such
    // call.
    home->onClick.AddListener(game.gameObject, [&game, &ui] {
        ui.GameStartedSkip();
        game.GoToLevel("MenuScene");
    });
    engine::Button* chapters = K::TextButton(d.card, "ChapterMapButton", {.position = {145, -110}, .size = {270, 130}},
                                             "Chapters", Palette::ButtonSecondary, Palette::TextDark, nullptr, "");
    chapters->operation = "GoToLevel";
    // These two are 270 wide instead of 560, so their labels get a fixed smaller size. The lookup
    // depends on TextButton naming its text child "Label"; there is no check for a missing one.
    for (engine::Button* half : {home, chapters})
        half->gameObject->transform.Find("Label")->gameObject->GetComponent<engine::Text>()->fontSize = 48;
    chapters->onClick.AddListener(game.gameObject, [&game] { game.GoToLevel("LevelSelection"); });
    K::SoundSwitches(d.card, ui, {.position = {-170, -310}, .size = {120, 120}}, {.position = {170, -310}, .size = {120, 120}},
                     Palette::ButtonBlue);
    game.pauseDialogue = d.animator;
    return K::IconButton(d.card, "SettingsButton", {.position = {0, -310}, .size = {120, 120}}, "settings",
                         Palette::ButtonBlue, nullptr, "");
}

// Opened and closed through the animator handed to the game, like the pause dialogue. Both buttons
// go to the game, which decides what follows.
void BuildSkipDialogue(GameObject* canvas, GameController& game) {
    Dialogue d = K::MakeDialogue(canvas, "SkipDialogue", {820, 760}, "Open", "Close");
    K::Title(d, "Skip this level?");
    K::Body(d, 90, "Watch a short video\nand move on to the next level.");
    K::TextButton(d.card, "WatchButton", {.position = {0, -110}, .size = {560, 130}}, "Watch video", Palette::ButtonGreen,
                  Palette::TextLight, &game, "SkipWatchVideo");
    K::TextButton(d.card, "LaterButton", {.position = {0, -270}, .size = {560, 120}}, "Later", Palette::ButtonSecondary,
                  Palette::TextDark, &game, "CloseSkipDialogue");
    game.skipDialogue = d.animator;
}

// A found word in the extra-words dialogue: a pill that opens its meaning.
engine::Template WordPill() {
    return {.name = "WordPill", .build = [](GameObject& root) {
                K::Place(&root, {.size = {120, 72}});
                auto* face = root.AddComponent<engine::Image>();
                face->shape = engine::Shape::RoundedRect;
                face->color = Palette::CardWhite;
                face->cornerRadius = 36;
                root.AddComponent<engine::Button>();
                K::Label(&root, "Label", {.size = {120, 72}}, "", 36, Palette::TextDark);
            }};
}

// This level's found words as pills in a panel of the card; each opens its meaning.
void BuildFoundWords(const Dialogue& d) {
    engine::Image* found = K::Shape(d.card, "FoundWords", {.position = {0, -60}, .size = {720, 300}},
                                    engine::Shape::RoundedRect, Palette::ButtonSecondary, 32);
    K::Label(found->gameObject, "Caption", {.position = {0, 112}, .size = {680, 50}}, "Found in this level", 34,
             Palette::TextMuted);
    GameObject* list = K::Object("FoundWordsList", &found->gameObject->transform);
    // The top pivot at 82 leaves 5 units under the caption, whose lower edge is 112 - 25 = 87. The
    // list then ends at 82 - 220 = -138, inside the panel's lower edge at -150.
    K::Place(list, {.position = {0, 82}, .size = {680, 220}, .pivot = {0.5f, 1}});
    auto* words = list->AddComponent<play::FoundWordsList>();
    words->wordPill = WordPill();
    words->width = 680;
    words->pillHeight = 62;
    words->gap = 10;
    // Three rows need 3 * 62 + 2 * 10 = 206 units, which fits the list's 220. A fourth would run
    // to 278 and out of the panel.
    words->maxRows = 3;
    words->emptyText = K::Label(found->gameObject, "NoneFound", {.position = {0, -22}, .size = {680, 150}},
                                "None yet in this level", 40, Palette::TextDark);
}

void BuildExtraWordsDialogue(GameObject* canvas, GameController& game) {
    Dialogue d = K::MakeDialogue(canvas, "ExtraWordsDialogue", {860, 1180}, "Enter", "Exit");
    K::Title(d, "Bonus Words");
    // The goal of 10 words and the reward of 100 coins are plain text here and again in the count
    // and button labels below. A change to the game's rule needs these edited as well.
    K::Body(d, 350, "Find 10 words that are not in the grid to earn 100 coins.");
    engine::Image* track = K::Shape(d.card, "SliderTrack", {.position = {0, 210}, .size = {640, 56}},
                                    engine::Shape::RoundedRect, Palette::ButtonSecondary, 28);
    engine::Image* fill = K::Shape(track->gameObject, "Fill", {.size = {640, 56}}, engine::Shape::RoundedRect,
                                   Palette::CoinGold, 28);
    auto* slider = track->gameObject->AddComponent<engine::Slider>();
    // Assigned before the value is set, so the slider already has its bar when it is put to empty.
    slider->fill = fill;
    slider->SetValue(0);
    game.extraWordsSlider = slider;
    game.numOfExtraWrdsText = K::Label(d.card, "Count", {.position = {0, 130}, .size = {300, 80}}, "0/10", 52,
                                       Palette::TextDark);
    BuildFoundWords(d);
    // The panel above ends at -60 - 150 = -210 and this button starts at -235. The double button's
    // top at -380 follows 15 units below this one's foot, so there is little room to enlarge
    // either.
    game.claimRewardBtn = K::TextButton(d.card, "ClaimButton", {.position = {0, -300}, .size = {560, 130}}, "Claim 100",
                                        Palette::ButtonGreen, Palette::TextLight, &game, "ClaimBonus_ExtraWord");
    game.claimDoubleBtn = K::TextButton(d.card, "DoubleButton", {.position = {0, -440}, .size = {560, 120}},
                                        "Watch video: 200", Palette::ButtonBlue, Palette::TextLight, &game,
                                        "OpenWatchVideoDialogue");
    K::CloseIcon(d, &game, "HideExtraWordsDialogue");
    game.extraWordsDialogue = d.animator;
}

// The score share: the picture shows the game's name and store address where the buttons were.
services::NativeShareScript* BuildScoreShare(const Dialogue& d, engine::Button& next) {
    auto* share = d.card->AddComponent<services::NativeShareScript>();
    engine::Button* press =
        K::IconButton(d.card, "ShareScoreButton", {.position = {355, -410}, .size = {110, 110}}, "share",
                      Palette::ButtonBlue, share, "ShareBtnPress");
    // Stands at the same height as the two buttons and is wider than the space between them, so it
    // must not show together with them. It starts hidden, and the lists below name what to swap
    // for the picture.
    engine::Text* brand = K::Label(d.card, "ShareBrand", {.position = {0, -410}, .size = {700, 140}},
                                   "Lexorama\nword puzzles on Google Play", 40, Palette::Accent);
    brand->gameObject->SetActive(false);
    share->ContentToShow = {brand->gameObject};
    share->ContentToHide = {next.gameObject, press->gameObject};
    // Looks the dimming layer up by the name the dialogue kit gives it; renaming that child would
    // break this line.
    share->dimLayers = {d.panel->transform.Find("Scrim")->gameObject};
    share->MessageToShow = "I just cleared a level of Lexorama! Can you find all the words faster than me?";
    share->LinkToShare = services::ShareOnSocialMedia::StoreLink();
    return share;
}

// The star springs in over slowly turning rays, showing the level number.
void BuildCelebrationStar(const Dialogue& d, GameController& game, play::PlayFeedback& feel) {
    GameObject* star = K::Object("StarGroup", &d.card->transform);
    K::Place(star, {.position = {0, 232}, .size = {240, 240}});
    engine::Image* rays =
        K::Picture(star, "Rays", {.size = {280, 280}}, "rays", Palette::CoinGold.WithAlpha(0.5f));
    auto* turn = rays->gameObject->AddComponent<economy::Rotate>();
    // A full turn in 14 seconds is about 26 degrees per second.
    turn->zDegrees = 360;
    turn->seconds = 14;
    K::Picture(star, "Star", {.size = {180, 180}}, "star", Color::Hex(0xFFFFFF));
    game.levelNumTextInLevelComplete = K::Label(star, "LevelNumber", {.position = {0, -4}, .size = {160, 80}}, "1", 52,
                                                Palette::TextDark);
    auto* pop = star->AddComponent<engine::Animator>();
    // Scale stays at 0 for the first 0.15 seconds, so the star is invisible until then. It
    // overshoots to 1.22 and settles at 1, with its tilt back at 0.
    pop->clips = {{.name = "pop", .length = 0.6f,
                   .tracks = {{.property = P::Scale, .keys = {{0, 0}, {0.15f, 0}, {0.36f, 1.22f}, {0.6f, 1}}},
                              {.property = P::EulerZ, .keys = {{0, -40}, {0.15f, -40}, {0.45f, 6}, {0.6f, 0}}}}}};
    pop->triggers = {{"Pop", "pop"}};
    feel.celebrationStar = pop;
}

// The coins the level earned, or in their place a note that a video skipped it.
void BuildCoinsEarned(const Dialogue& d, play::PlayFeedback& feel) {
    // Shared by the pill and the note, since one stands in for the other. The top edge at 45 + 40
    // = 85 stays just below the rays, which end at 232 - 140 = 92.
    const Placement place{.position = {0, 45}, .size = {230, 80}};
    engine::Image* pill = K::Shape(d.card, "CoinsEarned", place, engine::Shape::RoundedRect,
                                   Palette::CoinGold.WithAlpha(0.22f), 40);
    K::Picture(pill->gameObject, "Coin", {.position = {-62, 0}, .size = {60, 60}}, "coin", Color::Hex(0xFFFFFF));
    feel.coinsEarnedText = K::Label(pill->gameObject, "Amount", {.position = {30, 0}, .size = {130, 80}}, "+0", 50,
                                    Palette::TextDark);
    feel.coinsEarnedPill = pill->gameObject;
    engine::Image* skipped =
        K::Shape(d.card, "SkippedNote", place, engine::Shape::RoundedRect, Palette::ButtonSecondary, 40);
    K::Label(skipped->gameObject, "Text", {.size = place.size}, "Skipped", 44, Palette::TextMuted);
    skipped->gameObject->SetActive(false);
    feel.skippedNote = skipped->gameObject;
}

// Assembles the card from its parts and hands the results to two owners: the game gets the texts,
// the bar and the dialogue's animator, and feedback gets the star, the coins and the chapter
// cheer. The share comes last because it needs the Continue button.
services::NativeShareScript* BuildLevelCompleteDialogue(GameObject* canvas, GameController& game,
                                                        play::PlayFeedback& feel) {
    Dialogue d = K::MakeDialogue(canvas, "LevelCompleteDialogue", {860, 1100}, "Show", "Hide");
    BuildCelebrationStar(d, game, feel);
    game.levelCompleteTitle = K::Title(d, "Level complete!");  // above the star's rays, which end below it
    BuildCoinsEarned(d, feel);
    GameObject* bar = K::Object("ProgressBar", &d.card->transform);
    K::Place(bar, {.position = {0, -55}, .size = {620, 60}});
    for (int i = 0; i < 5; ++i) {
        // Steps of 124 centre five segments on 0: -248, -124, 0, 124, 248. At 112 wide they leave
        // gaps of 12 and span -304 to 304, inside the bar's 620. Changing the number of segments
        // means working out the start again.
        engine::Image* segment = K::Shape(bar, "Segment" + std::to_string(i + 1),
                                          {.position = {-248.0f + 124.0f * i, 0}, .size = {112, 44}},
                                          engine::Shape::RoundedRect, Palette::ButtonSecondary, 22);
        engine::Image* lit = K::Shape(segment->gameObject, "Lit", {.size = {112, 44}}, engine::Shape::RoundedRect,
                                      Palette::CoinGold, 22);
        lit->gameObject->SetActive(false);
    }
    // The game gets just the parent, so it has to reach the segments and their hidden "Lit"
    // children through the bar's tree.
    game.levelCompleteProgressBarParent = bar;
    engine::Text* chapter = K::Label(d.card, "ChapterText", {.position = {0, -165}, .size = {700, 140}},
                                     "Chapter 1", 50, Palette::TextDark);
    auto* cheer = chapter->gameObject->AddComponent<engine::Animator>();
    // Holds still for the first half second, then swells to 1.2 and settles, so the text draws the
    // eye a moment after the clip starts.
    cheer->clips = {{.name = "cheer", .length = 1.2f,
                     .tracks = {{.property = P::Scale, .keys = {{0, 1}, {0.5f, 1}, {0.7f, 1.2f}, {0.9f, 0.97f}, {1.2f, 1}}}}}};
    cheer->triggers = {{"Cheer", "cheer"}};
    feel.chapterText = cheer;
    game.chapterClearedAnimText = chapter->gameObject;
    engine::Button* next =
        K::TextButton(d.card, "ContinueButton", {.position = {-40, -410}, .size = {520, 140}}, "Continue",
                      Palette::ButtonGreen, Palette::TextLight, &game, "CompleteDialogueContinueBttn");
    game.levelCompleteDialogue = d.animator;
    return BuildScoreShare(d, *next);
}

// Where the top bar's coin counter stands while the level-complete card is open: over the card's
// dim and the rate request's, so the counter and the coins flying to it stay in sight. It takes
// the bar's place as the counter arrives.
void BuildCoinCounterSlot(GameObject* canvas, GameController& game, play::PlayFeedback& feel) {
    GameObject* slot = K::Object("CoinCounterSlot", &canvas->transform);
    K::Stretch(slot);
    slot->AddComponent<engine::CanvasGroup>()->blocksPointer = false;  // over the card it only shows
    feel.coinCounterSlot = &slot->transform;
    // The count label's parent is the coin pill, so the whole counter, with its picture and plus
    // sign, is what feedback is given to move.
    feel.coinCounter = game.coinsText->transform().Parent()->gameObject;
}

// Confetti over the dialogues, in canvas units: a moment's flurry over the level-complete card.
void BuildConfetti(GameObject* canvas, play::PlayFeedback& feel) {
    GameObject* celebration = K::Object("Confetti", &canvas->transform);
    K::Stretch(celebration);
    auto* confetti = celebration->AddComponent<engine::ParticleSystem>();
    confetti->capacity = 480;
    confetti->seed = 3;
    feel.confetti = confetti;
}

// Glints where a bought letter lands: over the hidden cells round it, under the letter it shows.
void BuildSparkles(play::PlayFeedback& feel) {
    GameObject* glints = K::Object("Sparkles");
    auto* sparkles = glints->AddComponent<engine::ParticleSystem>();
    sparkles->look = engine::ParticleSystem::Look::Spark;
    sparkles->picture = "sparkle";
    sparkles->capacity = 96;
    sparkles->sortingOrder = kSparkleOrder;
    sparkles->seed = 5;
    feel.sparkles = sparkles;
}

// Assembled by hand instead of through MakeDialogue, so there is no animator: the game is given
// the root object itself. The scrim is added before the card and therefore lies behind it.
void BuildRateDialogue(GameObject* canvas, GameController& game) {
    GameObject* root = K::Object("RateDialogue", &canvas->transform);
    K::Stretch(root);
    GameObject* scrim = K::Object("Scrim", &root->transform);
    K::Stretch(scrim);
    auto* veil = scrim->AddComponent<engine::Image>();
    veil->color = Palette::Scrim;
    veil->veil = true;
    engine::Image* card = K::Shape(root, "Card", {.size = {820, 760}}, engine::Shape::RoundedRect, Palette::CardWhite, 56);
    // Lets the card itself take the pointer, so a tap between its buttons does not fall through to
    // the scrim or the card beneath.
    card->raycastTarget = true;
    K::DialogueArea(canvas, root, card->gameObject, scrim);
    K::Picture(card->gameObject, "Star", {.position = {0, 250}, .size = {150, 150}}, "star", Color::Hex(0xFFFFFF));
    game.rateText = K::Label(card->gameObject, "RateText", {.position = {0, 60}, .size = {720, 220}},
                             "Enjoying Lexorama?\nA rating helps us a lot.", 46, Palette::TextDark);
    // Alternative texts for the label above. Like the starting text, they have a line break
    // written in to suit the 720-unit box, so new ones should be of similar length.
    game.rateDialogues = {"You cleared another chapter!\nWould you rate Lexorama?",
                          "Word wizard at work!\nA quick rating keeps us going.",
                          "Five chapters of fun so far.\nTell others with a rating?",
                          "Still solving? We love that.\nWould you leave us a review?"};
    K::TextButton(card->gameObject, "RateNowButton", {.position = {0, -130}, .size = {560, 130}}, "Rate now",
                  Palette::ButtonGreen, Palette::TextLight, &game, "RateYesBttn");
    K::TextButton(card->gameObject, "LaterButton", {.position = {0, -280}, .size = {560, 110}}, "Later",
                  Palette::ButtonSecondary, Palette::TextDark, &game, "RateNoBttn");
    game.RateDialogue = root;
}

// Puts the component on the dialogue's root and gives it the animator and the two texts it fills.
// The title and meaning start empty.
void BuildMeaningCard(GameObject* canvas, shell::UiController& ui) {
    Dialogue d = K::MakeDialogue(canvas, "MeaningCard", {860, 1040}, "Open", "Close");
    auto* card = d.root->AddComponent<play::MeaningCard>();
    // The back key closes the card before the dialogue it may cover (the newest closer asks first).
    ui.backClosers.insert(ui.backClosers.begin(), [card] {
        // Returning false passes the back key on to the next closer, and true ends the search. The
        // card is captured as a plain pointer, so it must live as long as the closer stays in the
        // list.
        if (!card->IsOpen()) return false;
        card->Close();
        return true;
    });
    card->dialogue = d.animator;
    card->wordText = K::Title(d, "");
    // Broken at the card's width and drawn smaller for the longest meanings, in either letter size.
    engine::Text* senses = K::FittedLabel(d.card, "Senses", {.position = {0, 20}, .size = {740, 660}}, "", 40,
                                          Palette::TextDark, engine::Text::Fit::WrapThenShrink);
    // Reads as a list from the top left. The box runs from 350 down to -310, exactly where the
    // source line begins, so it cannot grow downwards without moving that line.
    senses->horizontal = engine::Text::HorizontalAlign::Left;
    senses->vertical = engine::Text::VerticalAlign::Top;
    card->sensesText = senses;
    K::Label(d.card, "Source", {.position = {0, -335}, .size = {740, 50}}, "Meanings from WordNet", 30,
             Palette::TextDark.WithAlpha(0.6f));
    K::TextButton(d.card, "CloseMeaningButton", {.position = {0, -435}, .size = {480, 110}}, "Close", Palette::ButtonBlue,
                  Palette::TextLight, card, "Close");
}

// The first level's guide: a hand whose fingertip (the object's position) glides over the wheel,
// drawing a line as a trace would, and what to do in words where the traced word will show.
void BuildGuide(GameObject* controller, shell::UiController& ui) {
    auto* guide = controller->AddComponent<play::FirstLevelGuide>();
    GameObject* hand = K::Object("GuideHand");
    hand->transform.localPosition = {0, 0, 1};
    GameObject* picture = K::Object("Picture", &hand->transform);
    constexpr float kHandSize = 1.4f;
    // Shifts the picture so that the fingertip, at pixel (56, 10) of a 128-pixel square with its
    // middle at 64, falls on the parent's origin. That gives 1.4 * 8 / 128 = 0.0875 to the right
    // and 1.4 * 54 / 128 = 0.59 down. A new hand picture needs its own fingertip pixel here.
    picture->transform.localPosition = {kHandSize * (64 - 56) / 128.0f, -kHandSize * (64 - 10) / 128.0f, 0};
    Sprite(picture, engine::Shape::Rect, glm::vec2(kHandSize), Color::Hex(0xFFFFFF), kGuideOrder)->picture = "hand";
    hand->SetActive(false);
    guide->hand = &hand->transform;
    auto* trail = K::Object("GuideTrail")->AddComponent<engine::LineRenderer>();
    trail->width = kTraceWidth;
    trail->color = Palette::Accent.WithAlpha(0.75f);
    trail->numCapVertices = 8;
    trail->numCornerVertices = 90;
    // The same layer as the player's own line, under the letters, while the hand at order 8 passes
    // over them.
    trail->sortingOrder = kLineOrder;
    guide->trail = trail;
    // Just above the traced word's place, clear of the side buttons the tall shape brings up beside it.
    guide->instruction =
        PreviewRowNotice(ui.belowWordsParent, "GuideText", "Slide through the letters to make a word",
                         Palette::Pill, kNoticeOrder, kGuideTextSize, kGuideLetter);
    guide->instruction->transform.localPosition.y += kGuideTextLift;
}

// Loads note0 to note5 in order, so the index in the list is the number in the name. The notes are
// appended, so a second call on the same game would double them.
void BuildSounds(GameController& game) {
    for (int i = 0; i < 6; ++i) game.wordMatchedPianoSounds.push_back(Sound(("note" + std::to_string(i)).c_str()));
    game.matchedButtonSound = Sound("click");
    game.wordCompleteSound = Sound("word_chime");
    game.wordNotCompleteSound = Sound("buzz");
    game.levelComplete = Sound("fanfare");
    game.coinSound = Sound("coin");
    game.coinAppearSound = Sound("coin_burst");
    game.coinsAddedSound = Sound("coins_added");
    game.shuffleSound = Sound("shuffle");
}

// Links the two components to each other and returns the new one by reference, for the later
// helpers to fill. It has to run before the first of them that takes it, BuildSparkles.
play::PlayFeedback& BuildFeedback(GameObject* controller, GameController& game) {
    auto* feel = controller->AddComponent<play::PlayFeedback>();
    feel->game = &game;
    feel->deniedSound = Sound("denied");
    feel->landedSound = Sound("extra_word");
    feel->cheerSound = Sound("coin_burst");
    game.feedback = feel;
    return *feel;
}

}  // namespace

// Works from back to front: scenery and world objects, then the playing canvas, then the dialogue
// canvas. Pointers pass between steps, so moving a call can leave a field unset or change what
// covers what.
void BuildGamePlayScene() {
    // Read once and used for both the sky and the scenery, so the two always belong to the same
    // chapter.
    const int chapter = MyFunctions::MyPrefsValues::GetPrevoiusUnlocked(MyFunctions::PrefsKeys::ChapterToPlay);
    shell::UiController* ui = BuildCamera(Scenery::Sky(chapter));
    K::Services();
    GameObject* controller = K::Object("GameController");
    controller->transform.localPosition = {0, -1, 0};
    auto* game = controller->AddComponent<GameController>();
    controller->AddComponent<play::KeyboardPlay>();
    controller->AddComponent<play::SolvedRowTap>();
    // Gets both looks and the unscaled letter sizes. The templates use the same looks and sizes,
    // so new tiles match the live ones this component updates.
    auto* look = controller->AddComponent<play::AccessibilityLook>();
    look->standard = Palette::StandardLook;
    look->colourSafe = Palette::ColourSafeLook;
    look->wheelLetterSize = kWheelLetter;
    look->cellLetterSize = kCellLetter;
    look->previewLetterSize = kPreviewLetter;
    game->givenCharPrefab = LetterTile();
    game->matchedWordPrefab = PreviewTile();
    game->upperWordPrefab = GridCell();
    game->coinPrefab = FlyingCoin();
    BuildSounds(*game);
    play::PlayFeedback& feel = BuildFeedback(controller, *game);
    Scenery::Build(chapter, kTopBarFoot);
    BuildWheel(*game, *ui);
    BuildGuide(controller, *ui);
    BuildGrid(*game);
    BuildSparkles(feel);

    GameObject* hud = K::Canvas("GamePlayCanvas", 1, 0);
    ui->canvas = ui->gamePlayCanvas = hud->GetComponent<engine::CanvasScaler>();
    auto* askFriend = K::Object("AskaFriend")->AddComponent<services::ShareOnSocialMedia>();
    BuildTopBar(hud, *game, *ui, *askFriend);
    BuildSideButtons(hud, *game, feel);
    BuildBonusWordChip(hud, feel);
    BuildButtonSparkles(hud, feel);
    BuildNotices(*ui, *game);
    // The dialogues have a canvas of their own, apart from the playing interface. From here on the
    // build order is also the stacking order, except where an object is raised explicitly.
    GameObject* dialogues = K::Canvas("DialogueCanvas", 1, 10);
    ui->foundWordsCanvas = dialogues->GetComponent<engine::CanvasScaler>();
    // Kept until the settings dialogue exists. That is built much later so that it lies above the
    // pause card, and the button is bound to it then.
    engine::Button* settingsButton = BuildPauseDialogue(dialogues, *game, *ui);
    BuildSkipDialogue(dialogues, *game);
    BuildExtraWordsDialogue(dialogues, *game);
    services::NativeShareScript* scoreShare = BuildLevelCompleteDialogue(dialogues, *game, feel);
    BuildRateDialogue(dialogues, *game);
    BuildCoinCounterSlot(dialogues, *game, feel);
    feel.chapterMoment = ChapterMomentContent::Build(dialogues, controller, kTopBarFoot);
    BuildConfetti(dialogues, feel);
    // The confetti is built after the chapter moment so that it falls over it, which is why the
    // link is made here and not inside the moment's builder.
    feel.chapterMoment->confetti = feel.confetti;
    // Made early because the video shop needs them, then raised further down once the dialogues
    // they may have to cover are built.
    const Notices notices = K::MakeNotices(dialogues);
    game->noInternetDialogue = notices.noInternet;
    game->noVideoDialogue = notices.noVideo;
    // Built before the video-for-coins dialogue, which takes it as an argument. That would leave
    // the shop underneath, so it is moved to the end of the siblings straight afterwards.
    GameObject* videoShop = BuildVideoShopPanel(dialogues, notices);
    BuildVideoCoinsDialogue(dialogues, *game, videoShop);
    videoShop->transform.SetAsLastSibling();
    // Registered before the meaning card, which puts its own closer at the front of the list and
    // so is asked about the back key ahead of the shop.
    K::ClosesOnBack(*ui, videoShop);
    BuildMeaningCard(dialogues, *ui);
    settingsButton->Bind(SettingsContent::Build(dialogues, *ui), "OpenSettings");
    K::RaiseNotices(notices);
    game->brokenLevelNotice = K::Toast(dialogues, "BrokenLevelNotice", "The previous level could not be loaded.");
    game->noOpenerNotice = K::NoOpenerNotice(dialogues);  // above the rate dialogue
    GameObject* shareFailed = K::Toast(dialogues, "ShareFailedNotice", "Sharing did not work. Please try again.");
    // Both share scripts use one toast, so a failed share reads the same from the top bar and from
    // the level-complete card.
    askFriend->failureNotice = scoreShare->failureNotice = shareFailed;
    // Added after the other dialogue children, so the fade covers them, the notices included.
    K::FadePanel(dialogues);
    K::ShareCard();
}

}  // namespace scenes

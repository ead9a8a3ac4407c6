/*
 * Assembles the prize wheel dialogue out of SceneKit pieces and wires them to one
 * CasinoSlotController, placed on a panel as large as the card. Helpers create the balance, glow,
 * wheel, prize show, title stars and buttons, and hand back or store the pointers that the
 * controller and the SpinWheel work with. Button presses reach the controller by operation name;
 * the wheel gets its prizes, sounds and flying coin separately. The controller has to exist before
 * the helpers that take it, and the balance before the wheel is given its coin icon.
 */
#include "scenes/DailyRewardDialogue.h"

#include <array>
#include <cmath>

#include "economy/CasinoSlotController.h"
#include "economy/DailyGiftSlotScript.h"
#include "economy/FlyToTarget.h"
#include "economy/Rotate.h"
#include "economy/SpinWheel.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using K = SceneKit;
using P = engine::AnimationTrack::Property;

namespace {

// Positions on the card count from its centre, so its top edge is at 780 and its bottom edge at
// -780.
constexpr glm::vec2 kCard{920, 1560};
constexpr float kWheelY = 40;
constexpr float kWheelSize = 760;
constexpr float kPrizeRadius = 235;  // canvas units from the wheel's centre to a prize's centre
constexpr float kButtonsY = -600;

// Frequent segments first: the wheel draws the first two in eight spins out of ten.
constexpr std::array<int, 8> kPrizes{50, 100, 200, 500, 150, 1000, 250, 300};
// An index into kPrizes: segment 2 is the 200, a quarter turn clockwise from the top. Reordering
// the prizes leaves the dark number on this segment, where the artwork needs it.
constexpr std::size_t kYellowSegment = 2;  // wheel.svg's one light segment carries a dark number

// A recipe rather than an object: the lambda fills in whatever root it is given. It captures
// nothing, so it stays valid after this function returns.
engine::Template WheelCoin() {
    return {.name = "Coin", .build = [](GameObject& root) {
                auto* sprite = root.AddComponent<engine::SpriteRenderer>();
                sprite->picture = "coin";
                sprite->shape = engine::Shape::Circle;
                sprite->size = glm::vec2(84);
                sprite->color = Color::Hex(0xFFFFFF);
                root.AddComponent<economy::FlyToTarget>();
            }};
}

// The coin pill at the top of the card: the balance, with the icon the prize coins fly to.
engine::Text* BuildBalance(GameObject* panel, engine::Transform*& coinIcon) {
    engine::Image* pill = K::Shape(panel, "CoinPill", {.position = {0, kCard.y / 2 - 215}, .size = {300, 100}},
                                   engine::Shape::RoundedRect, Palette::LetterDark.WithAlpha(0.9f), 50);
    // The icon's transform goes out through the reference parameter because the return value is
    // already taken by the text.
    coinIcon = &K::Picture(pill->gameObject, "CoinImg", {.position = {-95, 0}, .size = {86, 86}}, "coin",
                           Color::Hex(0xFFFFFF))
                    ->transform();
    engine::Text* balance = K::Label(pill->gameObject, "CoinText", {.position = {30, 0}, .size = {190, 90}}, "0", 54,
                                     Palette::TextLight);
    K::CoinPop(balance->gameObject);
    return balance;
}

// A soft golden halo behind the wheel that pulses while it turns.
engine::Animator* BuildGlow(GameObject* panel) {
    engine::Image* glow = K::Shape(panel, "Glow", {.position = {0, kWheelY}, .size = glm::vec2(kWheelSize + 90)},
                                   engine::Shape::Circle, Palette::CoinGold.WithAlpha(0.25f));
    auto* animator = glow->gameObject->AddComponent<engine::Animator>();
    // glowOn begins and ends on the same values, alpha 0.35 and scale 1, so the loop has no jump.
    // glowOff settles at alpha 0.25, the strength the halo was created with, and puts the scale
    // back to 1.
    animator->clips = {
        {.name = "glowOn", .length = 0.8f, .loop = true,
         .tracks = {{.property = P::Alpha, .keys = {{0, 0.35f}, {0.4f, 0.95f}, {0.8f, 0.35f}}},
                    {.property = P::Scale, .keys = {{0, 1}, {0.4f, 1.04f}, {0.8f, 1}}}}},
        {.name = "glowOff", .length = 0.4f,
         .tracks = {{.property = P::Alpha, .keys = {{0, 0.6f}, {0.4f, 0.25f}}}, {.property = P::Scale, .keys = {{0, 1}}}}},
    };
    // One flag picks the clip for both of its values, so the Animator needs no separate stop
    // state.
    animator->boolStates = {{"Spinning", true, "glowOn"}, {"Spinning", false, "glowOff"}};
    return animator;
}

// The face (child 0) carries the artwork and the printed prizes: segment i sits i x 45 degrees
// clockwise from the top, so turning the face by i x 45 degrees brings it under the pointer.
economy::SpinWheel* BuildWheel(GameObject* panel) {
    GameObject* wheelObject = K::Object("LuckyWheel", &panel->transform);
    K::Place(wheelObject, {.position = {0, kWheelY}, .size = glm::vec2(kWheelSize)});
    auto* wheel = wheelObject->AddComponent<economy::SpinWheel>();
    // Same order as the labels printed below: entry i is the prize of segment i, so the amount
    // paid and the amount shown come from one array.
    wheel->prize.assign(kPrizes.begin(), kPrizes.end());
    wheel->animationCurves = {engine::Ease::OutCubic};
    // Has to be the first child created under the wheel, since the face is found as child 0.
    engine::Image* face = K::Picture(wheelObject, "Face", {.size = glm::vec2(kWheelSize)}, "wheel", Color::Hex(0xFFFFFF));
    const float step = 360.0f / static_cast<float>(kPrizes.size());
    for (std::size_t i = 0; i < kPrizes.size(); ++i) {
        const float angle = step * static_cast<float>(i);
        const float radians = angle * 3.14159265f / 180.0f;
        // Sine gives x and cosine gives y, which puts angle 0 at the top and runs clockwise.
        // Segment 1, at 45 degrees, lands at about (166, 166).
        engine::Text* label = K::Label(face->gameObject, "Prize" + std::to_string(i),
                                       {.position = {kPrizeRadius * std::sin(radians), kPrizeRadius * std::cos(radians)},
                                        .size = {210, 90}},
                                       std::to_string(kPrizes[i]), 64,
                                       i == kYellowSegment ? Palette::TextDark : Palette::TextLight);
        // Tilts the number to stand along its own spoke. Segment 1 is turned by -45 degrees, so
        // when the face turns by 45 to bring it to the top it reads upright.
        label->transform().SetLocalEulerZ(-angle);
    }
    // Hub and pointer are siblings of the face, not its children, so they stay still while it
    // turns.
    K::Picture(wheelObject, "Hub", {.size = {150, 150}}, "wheel_hub", Color::Hex(0xFFFFFF));
    K::Picture(wheelObject, "Pointer", {.position = {0, kWheelSize / 2 + 10}, .size = {120, 120}}, "wheel_pointer",
               Color::Hex(0xFFFFFF));
    wheel->coinPrefab = WheelCoin();
    wheel->coinSound = engine::AudioClip::Load("coin");
    wheel->coinsAdded = engine::AudioClip::Load("coins_added");
    return wheel;
}

// Shown with a prize: sparkles turning round the wheel and the prize on a ribbon.
GameObject* BuildPrizeShow(GameObject* panel, economy::CasinoSlotController& slot) {
    GameObject* show = K::Object("CoinsParticles", &panel->transform);
    K::Place(show, {.position = {0, kWheelY}, .size = glm::vec2(kWheelSize)});
    // The stars hang on a ring of their own so that Rotate carries them round while the ribbon, a
    // child of show, stays level.
    GameObject* ring = K::Object("Sparkles", &show->transform);
    K::Place(ring, {.size = glm::vec2(kWheelSize)});
    auto* turn = ring->AddComponent<economy::Rotate>();
    turn->zDegrees = 360;
    turn->seconds = 14;
    for (int i = 0; i < 10; ++i) {
        // A tenth of a full turn, 36 degrees, for each star. Even stars are 64 wide at radius 420,
        // odd ones 44 wide at 438, so large and small alternate in a slight zigzag.
        const float radians = static_cast<float>(i) * 0.6283185f;
        const float radius = kWheelSize / 2 + 40 + 18 * static_cast<float>(i % 2);
        K::Picture(ring, "Sparkle" + std::to_string(i),
                   {.position = {radius * std::sin(radians), radius * std::cos(radians)},
                    .size = glm::vec2(i % 2 ? 44 : 64)},
                   "star", Color::Hex(0xFFFFFF));
    }
    // Centred at -435 on the card, the ribbon covers -495 to -375, between the wheel's lower edge
    // at -340 and the buttons' top edge at -525.
    engine::Image* ribbon = K::Shape(show, "PrizeRibbon", {.position = {0, -kWheelSize / 2 - 95}, .size = {560, 120}},
                                     engine::Shape::RoundedRect, Palette::CoinGold, 60);
    K::Label(ribbon->gameObject, "YouWon", {.position = {-120, 0}, .size = {260, 100}}, "You won", 50, Palette::TextDark);
    slot.prizeText = K::Label(ribbon->gameObject, "PrizeText", {.position = {95, 0}, .size = {200, 100}}, "+0", 62,
                              Palette::TextDark);
    K::Picture(ribbon->gameObject, "Coin", {.position = {222, 0}, .size = {76, 76}}, "coin", Color::Hex(0xFFFFFF));
    // Hidden last, once its children are in place; the caller keeps the returned pointer to show
    // it later.
    show->SetActive(false);
    return show;
}

// Two stars beside the title hop while the dialogue is open: decorative reels the scene keeps turning.
void BuildReels(GameObject* panel) {
    const std::array<float, 2> sides{-255, 255};  // clear of the title and of the close button
    for (std::size_t i = 0; i < sides.size(); ++i) {
        GameObject* holder = K::Object("ReelHolder" + std::to_string(i), &panel->transform);
        K::Place(holder, {.position = {sides[i], kCard.y / 2 - 120}, .size = {80, 80}});
        engine::Image* star = K::Picture(holder, "Reel", {.size = {72, 72}}, "star", Color::Hex(0xFFFFFF));
        auto* reel = star->gameObject->AddComponent<economy::DailyGiftSlotScript>();
        reel->spin = true;
        reel->lastPos = 18;
        // 1.4 for the left star and 1.75 for the right, so that the two do not hop in step.
        reel->duration = 1.4f + 0.35f * static_cast<float>(i);
    }
}

// Both buttons have the same place and size and so cover each other: they are alternatives, and
// the controller receives both objects to choose between them. Operations are passed as text, so
// their spelling has to match the controller's exactly.
void BuildButtons(GameObject* panel, economy::CasinoSlotController& slot) {
    slot.spinBttn = K::TextButton(panel, "SpinButton", {.position = {0, kButtonsY}, .size = {560, 150}}, "Spin",
                                  Palette::ButtonGreen, Palette::TextLight, &slot, "SpinBttn")
                        ->gameObject;
    engine::Button* extra = K::TextButton(panel, "ExtraSpinButton", {.position = {0, kButtonsY}, .size = {560, 150}},
                                          "Spin again", Palette::ButtonBlue, Palette::TextLight, &slot,
                                          "OpenVidoeAskDialogue");
    // Relies on TextButton calling its text child Label. The text moves 40 to the right to make
    // room for the video icon on the left.
    GameObject* extraLabel = extra->gameObject->transform.Find("Label")->gameObject;
    extraLabel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({40, 0});
    K::Picture(extra->gameObject, "Video", {.position = {-200, 0}, .size = {70, 70}}, "video", Palette::TextLight);
    slot.extraSpinBttn = extra->gameObject;
}

// The extra-spin offer, over the dialogue.
GameObject* BuildExtraSpinOffer(GameObject* canvas, economy::CasinoSlotController& slot) {
    // A popup of its own on the canvas rather than a child of the panel, so it can open and close
    // while the wheel dialogue stays up.
    Dialogue offer = K::MakePopup(canvas, "ExtraSpinOffer", {820, 700});
    K::Title(offer, "One more spin?");
    K::Body(offer, 90, "Watch a short video\nand spin the wheel again.");
    // Both answers are wrapped in ClosesPopup, so either one closes the offer as well as calling
    // its operation on the controller.
    K::ClosesPopup(K::TextButton(offer.card, "WatchButton", {.position = {0, -100}, .size = {560, 130}}, "Watch video",
                                 Palette::ButtonGreen, Palette::TextLight, &slot, "ExtraSpinBttn"),
                   offer);
    K::ClosesPopup(K::TextButton(offer.card, "NoThanksButton", {.position = {0, -250}, .size = {560, 110}}, "No thanks",
                                 Palette::ButtonSecondary, Palette::TextDark, &slot, "SkipExtraVideo"),
                   offer);
    return offer.root;
}

}  // namespace

// Returns plain pointers to objects that live in the scene; the caller does not own them. The
// notices are built elsewhere and are just referred to here.
DailyRewardDialogue BuildDailyRewardDialogue(GameObject* canvas, GameObject* coinCanvas, const Notices& notices) {
    Dialogue d = K::MakePopup(canvas, "DailyRewardDialogue", kCard);
    K::Title(d, "Daily Spin");
    // The panel is the card's sibling, so the dialogue's root is the parent of its parent.
    GameObject* panelObject = K::Object("DailyGiftPanel", &d.panel->transform);
    K::Place(panelObject, {.size = kCard});
    auto* slot = panelObject->AddComponent<economy::CasinoSlotController>();
    // Filled in by BuildBalance and handed to the wheel further down, so those steps cannot change
    // places.
    engine::Transform* coinIcon = nullptr;
    slot->coinText = BuildBalance(panelObject, coinIcon);
    slot->glowAniamtor = BuildGlow(panelObject);
    economy::SpinWheel* wheel = BuildWheel(panelObject);
    wheel->coinImg = coinIcon;
    // Prize coins get a layer on the other canvas, so they can pass over the dialogue on their way
    // to the balance.
    wheel->coinLayer = &coinCanvas->transform;
    slot->coinsParticles = BuildPrizeShow(panelObject, *slot);
    BuildReels(panelObject);
    BuildButtons(panelObject, *slot);
    slot->closeButton = K::CloseIcon(d, slot, "CloseBttn")->gameObject;
    slot->dailyGiftPanel = d.root;
    // spinBtn is a sound; the similarly named spinBttn, set in BuildButtons, is the button object.
    slot->spinBtn = engine::AudioClip::Load("click");
    slot->spinWheel = engine::AudioClip::Load("wheel_tick");
    slot->watchVideoDialogue = BuildExtraSpinOffer(canvas, *slot);
    slot->noInternetDialogue = notices.noInternet;
    slot->noVideoDialogue = notices.noVideo;
    return {d.root, slot, wheel};
}

}  // namespace scenes

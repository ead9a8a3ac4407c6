/*
 * Builds the round gift button of the daily reward together with the dialogues it leads to. The
 * TimerScript on the button is the centre: it receives the tap, shows the countdown and holds the
 * reward dialogue, the offer to open early and the notices for failed videos. BuildRewardButton
 * makes the face first, then the timer, then the dialogues that need the timer, and returns the
 * timer to the caller.
 */
#include "scenes/RewardButton.h"

#include "economy/TimerScript.h"
#include "economy/CasinoSlotController.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/DailyRewardDialogue.h"
#include "scenes/Palette.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using K = SceneKit;
using P = engine::AnimationTrack::Property;

namespace {

// While the reward waits: a golden halo breathes round the button and the gift wiggles. The clip
// loops, so disabling the animator puts both back at rest.
void AddAttention(GameObject* button) {
    // The paths name children made in BuildFace, so a rename there must be repeated here. Each
    // track ends on its starting value, which hides the seam of the loop; the gift is done
    // wiggling at 0.48 and rests for the remaining 0.82 seconds.
    auto* animator = button->AddComponent<engine::Animator>();
    animator->clips = {{.name = "attention", .length = 1.3f, .loop = true,
                        .tracks = {{.path = "Halo", .property = P::Alpha, .keys = {{0, 0}, {0.65f, 0.85f}, {1.3f, 0}}},
                                   {.path = "Halo", .property = P::Scale, .keys = {{0, 1}, {0.65f, 1.07f}, {1.3f, 1}}},
                                   {.path = "Gift", .property = P::EulerZ,
                                    .keys = {{0, 0}, {0.12f, 14}, {0.24f, -11}, {0.36f, 7}, {0.48f, 0}}}}}};
    animator->defaultClip = "attention";
    animator->restsWhenQuiet = true;
}

// A round gift button with the countdown on a pill below it. Children in this order: the timer
// reads its countdown label from child 3.
engine::Image* BuildFace(GameObject* parent, const Placement& placement) {
    // The root is invisible and serves as the tap area; what the player sees are its children.
    engine::Image* hit = K::Shape(parent, "RewardButton", placement, engine::Shape::Circle, Color::Hex(0xFFFFFF, 0));
    GameObject* button = hit->gameObject;
    // Everything scales from the width, so the placement should be square. At 150 the halo is 192
    // across, the gift 99, and the pill's centre lies 105 below the middle, its top 4 clear of the
    // face.
    const float size = placement.size.x;
    // Added before the face and so drawn behind it: only the ring beyond the face's edge shows. It
    // starts fully transparent, the same as the clip's first key.
    K::Shape(button, "Halo", {.size = glm::vec2(size * 1.28f)}, engine::Shape::Circle, Palette::TextLight.WithAlpha(0));
    K::Shape(button, "Face", {.size = glm::vec2(size)}, engine::Shape::Circle, Palette::Accent);
    K::Picture(button, "Gift", {.position = {0, size * 0.03f}, .size = glm::vec2(size * 0.66f)}, "gift",
               Color::Hex(0xFFFFFF));
    engine::Image* pill = K::Shape(button, "TimerText", {.position = {0, -size * 0.5f - 30}, .size = {214, 52}},
                                   engine::Shape::RoundedRect, Palette::Pill, 26);
    // The text sits on the pill's own object, not on a label below it, because that object is
    // child 3.
    auto* countdown = pill->gameObject->AddComponent<engine::Text>();
    countdown->fontSize = 32;
    countdown->color = Palette::TextLight;
    return hit;
}

// Needs the finished timer, as the watch button calls it. Both buttons also close the popup;
// "Later" has no target and does nothing else.
GameObject* BuildOpenEarlyDialogue(GameObject* canvas, economy::TimerScript& timer) {
    Dialogue d = K::MakePopup(canvas, "OpenEarlyDialogue", {820, 720});
    K::Title(d, "Can't wait?");
    K::Body(d, 90, "Watch a short video\nand spin the wheel right now.");
    K::ClosesPopup(K::TextButton(d.card, "WatchButton", {.position = {0, -110}, .size = {560, 130}}, "Watch video",
                                 Palette::ButtonGreen, Palette::TextLight, &timer, "WatchAddToOpenQuest"),
                   d);
    K::ClosesPopup(K::TextButton(d.card, "LaterButton", {.position = {0, -260}, .size = {560, 110}}, "Later",
                                 Palette::ButtonSecondary, Palette::TextDark, nullptr, ""),
                   d);
    return d.root;
}

}  // namespace

economy::TimerScript* BuildRewardButton(GameObject* parent, const Placement& placement, GameObject* dialogueCanvas,
                                        GameObject* coinCanvas, const Notices& notices, engine::Text* balance,
                                        shell::UiController& ui) {
    // The timer is added to this same object and relies on its children, and MakeButton in turn
    // needs the timer as its target, so these steps keep their order.
    engine::Image* face = BuildFace(parent, placement);
    GameObject* button = face->gameObject;
    AddAttention(button);
    auto* timer = button->AddComponent<economy::TimerScript>();
    K::MakeButton(face, timer, "OpenRewardQuest");
    const DailyRewardDialogue daily = BuildDailyRewardDialogue(dialogueCanvas, coinCanvas, notices);
    // The wheel's panel gets the caller's coin label, the one already on screen, instead of a
    // second counter.
    daily.panel->coinTextGameplay = balance;
    timer->dailyRewardDialogue = daily.root;
    timer->watchVideoDialogue = BuildOpenEarlyDialogue(dialogueCanvas, *timer);
    // The panel's own close: it is refused while the wheel turns, and starts the timer after a spin.
    K::ClosesOnBack(ui, daily.root, [panel = daily.panel] { panel->CloseBttn(); });
    // The daily dialogue brings its own video offer, separate from the timer's; both take the
    // plain close, with no condition to check.
    K::ClosesOnBack(ui, daily.panel->watchVideoDialogue);
    K::ClosesOnBack(ui, timer->watchVideoDialogue);
    timer->noInternetDialogue = notices.noInternet;
    timer->noVideoAvailableDialogue = notices.noVideo;
    return timer;
}

}  // namespace scenes

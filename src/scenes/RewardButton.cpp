#include "scenes/RewardButton.h"

#include "economy/TimerScript.h"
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
    auto* animator = button->AddComponent<engine::Animator>();
    animator->clips = {{.name = "attention", .length = 1.3f, .loop = true,
                        .tracks = {{.path = "Halo", .property = P::Alpha, .keys = {{0, 0}, {0.65f, 0.85f}, {1.3f, 0}}},
                                   {.path = "Halo", .property = P::Scale, .keys = {{0, 1}, {0.65f, 1.07f}, {1.3f, 1}}},
                                   {.path = "Gift", .property = P::EulerZ,
                                    .keys = {{0, 0}, {0.12f, 14}, {0.24f, -11}, {0.36f, 7}, {0.48f, 0}}}}}};
    animator->defaultClip = "attention";
}

// Children in this order: the timer reads its countdown label from child 3.
GameObject* BuildFace(GameObject* parent, const Placement& placement) {
    engine::Image* hit = K::Shape(parent, "RewardButton", placement, engine::Shape::RoundedRect, Color::Hex(0xFFFFFF, 0));
    hit->raycastTarget = true;
    GameObject* button = hit->gameObject;
    const glm::vec2 size = placement.size;
    K::Shape(button, "Halo", {.size = size + glm::vec2(34)}, engine::Shape::RoundedRect, Palette::TextLight.WithAlpha(0),
             (size.y + 34) / 2);
    K::Shape(button, "Face", {.size = size}, engine::Shape::RoundedRect, Palette::Accent, size.y / 2);
    K::Picture(button, "Gift", {.position = {-size.x / 2 + 85, 4}, .size = {118, 118}}, "gift", Color::Hex(0xFFFFFF));
    K::Label(button, "TimerText", {.position = {55, -34}, .size = {size.x - 150, 56}}, "", 42,
             Palette::TextLight.WithAlpha(0.92f));
    K::Label(button, "Caption", {.position = {55, 24}, .size = {size.x - 150, 70}}, "Daily Spin", 56, Palette::TextLight);
    return button;
}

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
                                        GameObject* coinCanvas, const Notices& notices) {
    GameObject* button = BuildFace(parent, placement);
    AddAttention(button);
    auto* timer = button->AddComponent<economy::TimerScript>();
    button->AddComponent<engine::Button>()->Bind(timer, "OpenRewardQuest");
    timer->dailyRewardDialogue = BuildDailyRewardDialogue(dialogueCanvas, coinCanvas, notices).root;
    timer->watchVideoDialogue = BuildOpenEarlyDialogue(dialogueCanvas, *timer);
    timer->noInternetDialogue = notices.noInternet;
    timer->noVideoAvailableDialogue = notices.noVideo;
    return timer;
}

}  // namespace scenes

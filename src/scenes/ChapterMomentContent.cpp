/*
 * Builds the hidden card that celebrates a cleared chapter, together with the four clips that
 * animate it and the hook that swaps the landscape behind it. Build makes the object tree first
 * and hands its parts to ChapterMoment, then makes the clips from that behaviour's timings. The
 * tracks find their targets by path, such as Moment/Card/Stamp, so an object's name here and the
 * path in its track must change together. Each clip exists in a calm form too, which fades where
 * the other one springs, slides or bounces.
 */
#include "scenes/ChapterMomentContent.h"

#include <string>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Shake.h"
#include "engine/Text.h"
#include "play/ChapterMoment.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenery.h"

namespace scenes {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using P = AnimationTrack::Property;
using K = SceneKit;

namespace {

constexpr glm::vec2 kCard{900, 1120};  // over the whole level-complete card, below a top banner
constexpr glm::vec2 kArt{820, 164};    // the chapter map's card art, large
// Height of the art's centre above the card's centre: at 164 tall it fills 208 to 372, just under
// the chapter name, whose box starts at 395.
constexpr float kArtY = 290;
constexpr float kStampTilt = -6;  // degrees: pressed on by hand

using Keys = std::vector<std::pair<float, float>>;

// Each key is a time in the clip and the value reached there; two neighbouring keys with equal
// values hold it still between them.
AnimationTrack Track(const char* path, P property, Keys keys) {
    return {.path = path, .property = property, .keys = std::move(keys)};
}

// The card springs in, holds, and shrinks away into the level-complete card below.
void AddCard(AnimationClip& clip, float end, float settleTime, float pace, bool calm) {
    const float settle = settleTime * pace;
    // The panel is built inactive, so the clip itself switches it on at its first key and off
    // again at its end.
    clip.tracks.push_back(Track("Moment", P::Active, {{0, 1}, {end, 0}}));
    clip.tracks.push_back(Track("Moment", P::Alpha, {{0, 0}, {0.2f * pace, 1}, {end - settle, 1}, {end, 0}}));
    // The full-motion keys at 0.24 and 0.38 carry no pace because that form runs at pace 1; only
    // the calm keys have to stretch.
    clip.tracks.push_back(
        Track("Moment/Card", P::Scale,
              calm ? Keys{{0, 0.94f}, {0.25f * pace, 1}, {end - settle, 1}, {end, 0.7f}}
                   : Keys{{0, 0.55f}, {0.24f, 1.06f}, {0.38f, 1}, {end - settle, 1}, {end, 0.25f}}));
}

// The stamp drops from above the card and lands at stampAt (fading in, under reduced motion).
void AddStamp(AnimationClip& clip, float at, float pace, bool calm) {
    // The stamp is unseen until just before it lands: with at = 1 and pace 1 it starts to show at
    // 0.8 and is opaque at 0.95, while still dropping.
    clip.tracks.push_back(
        Track("Moment/Card/Stamp", P::Alpha, {{0, 0}, {at - 0.2f * pace, 0}, {at - 0.05f * pace, 1}}));
    // From here on there is only movement, so the calm form stops with the fade and the stamp and
    // badge keep their built size.
    if (calm) return;
    clip.tracks.push_back(
        Track("Moment/Card/Stamp", P::Scale,
              {{0, 2.6f}, {at - 0.2f, 2.6f}, {at, 0.94f}, {at + 0.1f, 1.06f}, {at + 0.2f, 1}}));
    // The second key holds the badge at its own size until the landing; without it the swelling
    // would start with the clip.
    clip.tracks.push_back(
        Track("Moment/Card/Badge", P::Scale, {{0, 1}, {at, 1}, {at + 0.12f, 1.25f}, {at + 0.3f, 1}}));
}

// The cleared band's picture gives way to the next band's, which slides in with its name.
void AddReveal(AnimationClip& clip, float at, float pace, bool calm) {
    // Both pictures fade over the same span, so one goes as the other comes. With at = 2 and pace
    // 1 that is 2 to 2.5, and the name starts at 2.35, before the picture has settled.
    const float fade = 0.5f * pace;
    clip.tracks.push_back(Track("Moment/Card/Band", P::Alpha, {{0, 1}, {at, 1}, {at + fade, 0}}));
    clip.tracks.push_back(Track("Moment/Card/NextBand", P::Alpha, {{0, 0}, {at, 0}, {at + fade, 1}}));
    const float name = at + 0.35f * pace;
    clip.tracks.push_back(
        Track("Moment/Card/NextName", P::Alpha, {{0, 0}, {name, 0}, {name + 0.25f * pace, 1}}));
    if (calm) return;
    clip.tracks.push_back(Track("Moment/Card/Band", P::OffsetX, {{0, 0}, {at, 0}, {at + fade, -140}}));
    clip.tracks.push_back(
        Track("Moment/Card/NextBand", P::OffsetX, {{0, 170}, {at, 170}, {at + fade + 0.05f, 0}}));
    clip.tracks.push_back(Track("Moment/Card/NextName", P::Scale,
                                {{0, 0.6f}, {name, 0.6f}, {name + 0.25f, 1.08f}, {name + 0.4f, 1}}));
}

// The moment's timings are for full motion. They are multiplied by pace here, once, so the helpers
// get start times already stretched and scale only their own short spans.
AnimationClip MomentClip(const play::ChapterMoment& moment, bool reveal, bool calm) {
    const float pace = calm ? moment.calmPace : 1.0f;
    const float end = (reveal ? moment.revealLength : moment.length) * pace;
    AnimationClip clip{.name = std::string(reveal ? "reveal" : "cheer") + (calm ? "_calm" : ""),
                       .length = end};
    AddCard(clip, end, moment.settle, pace, calm);
    AddStamp(clip, moment.stampAt * pace, pace, calm);
    if (reveal) AddReveal(clip, moment.revealAt * pace, pace, calm);
    return clip;
}

// The clip names MomentClip puts together must match the right-hand names of the triggers. The
// timings are read now, so changing them on the moment afterwards leaves these clips as they are.
void AddClips(play::ChapterMoment& moment, engine::Animator& animator) {
    for (const bool calm : {false, true})
        for (const bool reveal : {false, true}) animator.clips.push_back(MomentClip(moment, reveal, calm));
    animator.triggers = {
        {"Cheer", "cheer"}, {"Reveal", "reveal"}, {"CheerCalm", "cheer_calm"}, {"RevealCalm", "reveal_calm"}};
}

// A landscape's layers fade between nothing and their own alphas (the old one out, the new in).
void FadeScenery(GameObject* root, int chapter, float seconds, bool in) {
    // A scene without the landscape simply skips the fade.
    if (!root) return;
    AnimationClip fade{.name = "fade", .length = seconds};
    for (const char* layer : {"sky", "far", "near"}) {
        // A layer may be translucent by design, so its own alpha is the top of the fade rather
        // than 1.
        const float alpha = Scenery::LayerColor(chapter, layer).a;
        const std::string path = std::string("Scenery_") + layer;
        fade.tracks.push_back(Track(path.c_str(), P::Alpha,
                                    in ? Keys{{0, 0}, {seconds, alpha}} : Keys{{0, alpha}, {seconds, 0}}));
    }
    // The fade's first key is also 0, but the layers could be drawn at full strength before the
    // animator applies it. The clip raises only the three layers named above.
    if (in) {  // unseen from its first frame on
        std::vector<engine::Graphic*> layers;
        root->GetComponentsInChildren(layers);
        for (engine::Graphic* layer : layers) layer->color.a = 0;
    }
    auto* animator = root->AddComponent<engine::Animator>();
    animator->clips = {std::move(fade)};
    animator->Play("fade");
}

// The band pictures as the chapter map shows them, large; the next one waits unseen.
void BuildBand(GameObject* card, play::ChapterMoment& moment) {
    // Both pictures share one place, so the reveal happens on the spot. Chapter 1's art only fills
    // them for now; the two functions stored below give the art and name by chapter.
    const Placement place{.position = {0, kArtY}, .size = kArt};
    moment.bandPicture = K::Picture(card, "Band", place, Scenery::CardArt(1), Color::Hex(0xFFFFFF));
    moment.nextBandPicture =
        K::Picture(card, "NextBand", place, Scenery::CardArt(1), Color::Hex(0xFFFFFF, 0));
    engine::Image* name =
        K::Shape(card, "NextName", {.position = {0, kArtY - kArt.y / 2 - 40}, .size = {460, 100}},
                 engine::Shape::RoundedRect, Palette::TextDark, 50);
    // The group fades the plate and the label on it as one.
    name->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0;
    moment.nextBandName =
        K::Label(name->gameObject, "Text", {.size = {440, 100}}, "Next", 52, Palette::TextLight);
    moment.bandPictureOf = Scenery::CardArt;
    moment.bandNameOf = Scenery::BandTitle;
}

// The map's status badge, in progress until the stamp lands and turns it to cleared.
void BuildBadge(GameObject* card, play::ChapterMoment& moment) {
    moment.badge = K::Picture(card, "Badge", {.position = {0, -5}, .size = {260, 260}}, "badge_progress",
                              Color::Hex(0xFFFFFF));
    moment.inProgressBadge = "badge_progress";
    moment.clearedBadge = "badge_cleared";
}

void BuildMarks(GameObject* card, play::ChapterMoment& moment) {
    // The marks stand 136 apart around the middle, from -272 to 272, which leaves 16 between
    // plates 120 wide. Only the gold overlay goes into the list, so the grey plate under it
    // remains when a mark is unlit.
    for (int i = 0; i < 5; ++i) {
        engine::Image* mark = K::Shape(card, "Mark" + std::to_string(i + 1),
                                       {.position = {-272.0f + 136.0f * i, -245}, .size = {120, 50}},
                                       engine::Shape::RoundedRect, Palette::ButtonSecondary, 25);
        moment.marks.push_back(K::Shape(mark->gameObject, "Lit", {.size = {120, 50}},
                                        engine::Shape::RoundedRect, Palette::CoinGold, 25));
    }
}

void BuildStamp(GameObject* card, play::ChapterMoment& moment) {
    engine::Image* stamp = K::Shape(card, "Stamp", {.position = {0, -400}, .size = {620, 136}},
                                    engine::Shape::RoundedRect, Palette::ButtonGreen, 68);
    // The tilt is on the stamp itself, so the check and the text added below turn with it.
    stamp->transform().SetLocalEulerZ(kStampTilt);
    stamp->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0;
    K::Picture(stamp->gameObject, "Check", {.position = {-232, 0}, .size = {76, 76}}, "check",
               Palette::TextLight);
    K::Label(stamp->gameObject, "Text", {.position = {40, 0}, .size = {480, 120}}, "Chapter cleared", 60,
             Palette::TextLight);
    moment.stamp = stamp->gameObject->GetComponent<engine::RectTransform>();
}

}  // namespace

play::ChapterMoment* ChapterMomentContent::Build(GameObject* canvas, GameObject* controller,
                                                 float sceneryCeiling) {
    auto* moment = controller->AddComponent<play::ChapterMoment>();
    GameObject* root = K::Object("ChapterMoment", &canvas->transform);
    K::Stretch(root);
    // The animator goes on the root and not on this panel: the clip switches the panel on and off,
    // and an animator on an inactive object could not start it.
    GameObject* panel = K::Object("Moment", &root->transform);
    K::Stretch(panel);
    panel->AddComponent<engine::CanvasGroup>();
    GameObject* card = K::Object("Card", &panel->transform);
    K::Place(card, {.size = kCard});
    // Made before the face, so the face covers it; being 24 larger and 22 lower, it shows as a
    // soft rim, mostly below.
    K::Shape(card, "Shadow", {.position = {0, -22}, .size = kCard + glm::vec2(24)},
             engine::Shape::RoundedRect, Color::Hex(0x0E1020, 0.3f), 76);
    // While it shows, its face covers the card's buttons: a tap meant for it must not continue unseen.
    K::Shape(card, "Face", {.size = kCard}, engine::Shape::RoundedRect, Palette::CardWhite, 64)
        ->raycastTarget = true;
    moment->chapterName = K::Label(card, "Name", {.position = {0, 450}, .size = {760, 110}}, "Chapter 1", 84,
                                   Palette::TextDark);
    BuildBand(card, *moment);
    BuildBadge(card, *moment);
    BuildMarks(card, *moment);
    BuildStamp(card, *moment);
    auto* shake = card->AddComponent<engine::Shake>();
    shake->amplitude = 30;
    shake->duration = 0.45f;
    moment->landingShake = shake;
    K::DialogueArea(canvas, panel, card);
    panel->SetActive(false);
    auto* animator = root->AddComponent<engine::Animator>();
    AddClips(*moment, *animator);
    moment->animator = animator;
    moment->fanfare = engine::AudioClip::Load("chapter_fanfare");
    // The ceiling is captured by value because this runs long after Build has returned.
    moment->revealScenery = [sceneryCeiling](int cleared, int next, float seconds) {
        if (engine::GameObject::Find("NextScenery")) return;  // revealed once a scene
        // The old landscape is looked up before the new one is built, so the search cannot pick up
        // the newcomer.
        FadeScenery(engine::GameObject::Find("Scenery"), cleared, seconds, false);
        GameObject* coming = Scenery::Build(next, sceneryCeiling);
        // This name is what the check at the top finds on a second call.
        coming->name = "NextScenery";
        FadeScenery(coming, next, seconds, true);
    };
    return moment;
}

}  // namespace scenes

/*
 * Plays a timed celebration from a single clock. Show resets the state and picks a variant by
 * whether the two chapters' band names differ; Update then advances elapsed, fills the marks, and
 * fires the stamp and the scenery change once each, guarded by flags. Every threshold is
 * multiplied by Pace, so reduced motion shortens the whole timeline evenly. Hurry only moves the
 * clock forward, leaving Update to catch up on what was skipped.
 */
#include "play/ChapterMoment.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Color.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/MotionSettings.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Shake.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "shared/SceneUi.h"

namespace play {

using engine::Color;

namespace {

const std::vector<Color> kStampColors{Color::Hex(0xFFE066), Color::Hex(0xFFC83D), Color::Hex(0x51CF66),
                                      Color::Hex(0xFFFFFF), Color::Hex(0x4DABF7)};

}  // namespace

float ChapterMoment::Pace() const {
    return engine::MotionSettings::Reduced() ? calmPace : 1.0f;
}

void ChapterMoment::Show(int clearedChapter, int nextChapter) {
    // Decided first, because End and the trigger below depend on it. Without bandNameOf it stays
    // false and the shorter timeline runs.
    revealing = bandNameOf && bandNameOf(clearedChapter) != bandNameOf(nextChapter);
    showing = true;
    landed = false;
    sceneryRevealed = false;
    cleared = clearedChapter;
    next = nextChapter;
    elapsed = 0;
    if (chapterName) chapterName->text = "Chapter " + std::to_string(clearedChapter);
    if (bandPicture && bandPictureOf) bandPicture->picture = bandPictureOf(clearedChapter);
    if (nextBandPicture && bandPictureOf) nextBandPicture->picture = bandPictureOf(nextChapter);
    if (nextBandName && bandNameOf) nextBandName->text = "Next: " + bandNameOf(nextChapter);
    for (engine::Image* mark : marks) mark->fillAmount = 0;
    if (badge) badge->picture = inProgressBadge;
    const std::string trigger = revealing ? "Reveal" : "Cheer";
    if (animator) animator->SetTrigger(engine::MotionSettings::Reduced() ? trigger + "Calm" : trigger);
}

float ChapterMoment::End() const {
    // With a band change this is 4.6 s, or 4.6 * 0.55 = 2.53 s under reduced motion.
    return (revealing ? revealLength : length) * Pace();
}

void ChapterMoment::Hurry() {
    if (!showing) return;
    // Without a band change at full pace this jumps to 3.5 - 0.3 = 3.2 s. The max keeps a tap
    // during the settling from rewinding the clock.
    elapsed = std::max(elapsed, End() - settle * Pace());
    if (animator) animator->SeekTo(elapsed);
}

void ChapterMoment::Update() {
    if (!showing) return;
    // Runs before the checks below, so a tap fills the marks, lands the stamp and reveals the
    // scenery in this same frame.
    if (engine::Input::GetPointerDown()) Hurry();
    elapsed += engine::Time::DeltaTime();
    FillMarks();
    if (!landed && elapsed >= stampAt * Pace()) Land();
    if (revealing && !sceneryRevealed && elapsed >= revealAt * Pace()) RevealScenery();
    if (elapsed >= End()) showing = false;
}

void ChapterMoment::FillMarks() {
    const float pace = Pace();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // Mark 2 starts at 0.4 + 2 * 0.14 = 0.68 s and is full at 0.88 s; mark 3 starts at 0.82 s,
        // so neighbours overlap.
        const float t =
            (elapsed - (marksStart + markStep * static_cast<float>(i)) * pace) / (markFill * pace);
        marks[i]->fillAmount = engine::Easing::Evaluate(engine::Ease::OutCubic, t);
    }
}

// Behind the card and its dim, the landscape the next chapters are played in comes in.
void ChapterMoment::RevealScenery() {
    sceneryRevealed = true;
    if (revealScenery) revealScenery(cleared, next, sceneryFade * Pace());
}

// The stamp hits the card: it shakes, the chapter's fanfare sounds and a ring of glitter flies
// out from under the stamp.
void ChapterMoment::Land() {
    landed = true;
    if (badge) badge->picture = clearedBadge;
    if (landingShake) landingShake->Play();
    if (fanfare)
        if (shared::SceneUi* ui = shared::SceneUi::OfMainCamera()) ui->PlaySound(fanfare);
    if (!confetti || !stamp) return;
    // The burst's origin is in the confetti's own space, so the stamp's world position is
    // converted first.
    const glm::vec3 at = confetti->transform().InverseTransformPoint(stamp->transform().Position());
    confetti->Emit({.count = 70,
                    .origin = glm::vec2(at),
                    .spread = {220, 30},
                    .angle = 90,
                    .angleSpread = 180,
                    .speed = {700, 1600},
                    .gravity = -1400,
                    .drag = 2.2f,
                    .size = {20, 34},
                    .life = {1.4f, 2.2f},
                    .sway = 20,
                    .colors = kStampColors});
}

}  // namespace play

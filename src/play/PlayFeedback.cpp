#include "play/PlayFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/ColorFlash.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Shake.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "play/ChapterMoment.h"
#include "play/GameController.h"
#include "shared/AppController.h"
#include "shared/GameSettings.h"
#include "shared/SceneUi.h"
#include "util/Letters.h"

namespace play {

using engine::Color;
using engine::GameObject;
using engine::ParticleBurst;

namespace {

constexpr float kRejectSeconds = 0.42f;   // the shake and flash of a rejected word
constexpr float kRejectFade = 0.12f;      // then it fades out
constexpr float kMarksStart = 0.35f;      // after the dialogue starts opening
constexpr float kMarkStep = 0.16f;        // between one mark and the next
constexpr float kMarkFill = 0.22f;        // seconds for one mark to fill
constexpr float kCountStart = 0.5f;
constexpr float kCountSeconds = 0.9f;
constexpr float kCelebrationSeconds = 2.5f;
// Looked up by name on the controller, so it has to match the name bound there.
constexpr const char* kVideoForCoinsOffer = "OpenVideoToGetCoinsDialogue";  // the play scene's, where it has one

const std::vector<Color> kConfettiColors{Color::Hex(0xFFC83D), Color::Hex(0xFF6B6B), Color::Hex(0x4DABF7),
                                         Color::Hex(0x51CF66), Color::Hex(0xCC5DE8), Color::Hex(0xFFFFFF),
                                         Color::Hex(0xFF922B)};
const std::vector<Color> kGlintColors{Color::Hex(0xFFFFFF), Color::Hex(0xFFF3B0), Color::Hex(0xFFE066)};
const std::vector<Color> kGoldColors{Color::Hex(0xFFE066), Color::Hex(0xFFC83D), Color::Hex(0xFFFFFF)};

void Trigger(engine::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}

}  // namespace

// Invoke finds the method by this name, so the string has to stay the same as the one in
// ExtraWordFound.
PlayFeedback::PlayFeedback() { BindMethod("ExtraWordLanded", [this] { ExtraWordLanded(); }); }

void PlayFeedback::PlaySound(const Clip& clip) {
    if (!clip) return;
    if (shared::SceneUi* ui = shared::SceneUi::OfMainCamera()) ui->PlaySound(clip);
}

// --- a rejected word ------------------------------------------------------------------------

// The tiles leave the preview row at once (it is ready for the next trace, as judging expects)
// for a holder at the same place, which shakes, flashes and fades, then goes with them.
void PlayFeedback::RejectWord(engine::Transform* previewRow) {
    GameObject* holder = GameObject::Create("RejectedWord", previewRow->Parent());
    holder->transform.localPosition = previewRow->localPosition;
    holder->transform.localScale = previewRow->localScale;
    // A copy of the list, because SetParent takes tiles out of the row's own children while the
    // loop runs.
    std::vector<engine::Transform*> tiles(previewRow->Children().begin(), previewRow->Children().end());
    for (engine::Transform* tile : tiles) tile->SetParent(&holder->transform, true);
    auto* shake = holder->AddComponent<engine::Shake>();
    shake->amplitude = 0.09f;
    shake->duration = kRejectSeconds;
    shake->Play();
    auto* flash = holder->AddComponent<engine::ColorFlash>();
    flash->color = warningColor;
    flash->duration = kRejectSeconds;
    flash->Play();
    StartCoroutine(ClearRejected(holder));
}

engine::Routine PlayFeedback::ClearRejected(engine::ObjectRef holder) {
    // The same length as the shake and the flash, so the fade begins as they end.
    co_await engine::WaitForSeconds{kRejectSeconds};
    // The holder can be destroyed during any wait, so the reference is tested again on each pass.
    for (float t = 0; holder && t < kRejectFade; t += engine::Time::DeltaTime()) {
        std::vector<engine::Graphic*> graphics;
        holder->GetComponentsInChildren(graphics, true);
        // The min only ever lowers alpha, so a graphic that is already fainter does not brighten.
        // Halfway through the fade, at 0.06 s, the limit is 0.5.
        for (engine::Graphic* graphic : graphics) graphic->color.a = std::min(graphic->color.a, 1 - t / kRejectFade);
        co_await engine::NextFrame{};
    }
    if (GameObject* gone = holder.Get()) GameObject::Destroy(gone);
}

// --- a word found again ---------------------------------------------------------------------

void PlayFeedback::WordFoundAgain(const std::string& word) {
    if (!game) return;
    const auto at = std::find(game->myAnswersList.begin(), game->myAnswersList.end(), word);
    // A word that is not in the list gives the list's size as index, which the bounds check below
    // turns into no row when there are no more rows than answers.
    const auto index = static_cast<std::size_t>(at - game->myAnswersList.begin());
    GameObject* row = index < game->answersObjList.size() ? game->answersObjList[index].Get() : nullptr;
    if (!row) return;
    auto* flash = row->GetComponent<engine::ColorFlash>();
    // The flash is added and set up on the first repeat and reused afterwards, so repeats do not
    // pile up components on the row.
    if (!flash) {
        flash = row->AddComponent<engine::ColorFlash>();
        flash->color = foundAgainColor;
        flash->duration = 0.8f;
        flash->pulses = 2;
    }
    flash->Play();
}

// --- bonus words ----------------------------------------------------------------------------

// The word lifts off the preview row as one chip and flies into the button, so the player reads
// which word went in; the tiles of the rules fly beneath it.
void PlayFeedback::ExtraWordFound(const std::string& word) {
    countsTowardsBonus = game && GameController::currentExtraWordsMade < game->totalExtraWordsToReward;
    chipSeconds = chipFlight * shared::GameSettings::FlightScale();  // shorter under reduced motion
    Invoke("ExtraWordLanded", chipSeconds);
    if (!bonusWordChip || !game || !extraWordsButton) return;
    const engine::Transform* canvas = bonusWordChip->transform().Parent();
    chipFrom = glm::vec2(canvas->InverseTransformPoint(game->matchedWordParent->Position()));
    chipTo = glm::vec2(canvas->InverseTransformPoint(extraWordsButton->transform().Position()));
    bonusWordChipText->text = word;
    const auto letters = static_cast<float>(MyFunctions::ToLetters(word).size());
    bonusWordChip->SetSizeDelta({letterWidth * letters + 0.4f * letterWidth, bonusWordChip->SizeDelta().y});
    bonusWordChip->gameObject->SetActive(true);
    chipFlying = true;
    chipTime = 0;
    FlyChip();
}

// It eases out like the tiles beneath it, so it covers them on their way, and lands at a third
// of its size over the button.
void PlayFeedback::FlyChip() {
    const float t = std::clamp(chipTime / chipSeconds, 0.0f, 1.0f);
    const float eased = engine::Easing::Evaluate(engine::Ease::OutCubic, t);
    bonusWordChip->SetAnchoredPosition(chipFrom + (chipTo - chipFrom) * eased);
    const float scale = 1 - 0.65f * eased;
    bonusWordChip->transform().localScale = glm::vec3(scale, scale, 1);
    LeaveTrail(scale);
    if (t >= 1) {
        chipFlying = false;
        bonusWordChip->gameObject->SetActive(false);
    }
}

// A few short-lived glints where the chip passes, from under its middle, so its way to the button
// shows as a fading ribbon behind it. The chip's place is taken from its canvas units: its
// transform is laid out only later in the frame.
void PlayFeedback::LeaveTrail(float chipScale) {
    if (!buttonSparkles) return;
    const engine::Transform* canvas = bonusWordChip->transform().Parent();
    const glm::vec3 world = canvas->TransformPoint(glm::vec3(bonusWordChip->AnchoredPosition(), 0));
    const glm::vec3 at = buttonSparkles->transform().InverseTransformPoint(world);
    const float half = 0.35f * bonusWordChip->SizeDelta().x * chipScale;
    buttonSparkles->Emit({.count = 3,
                          .origin = glm::vec2(at),
                          .spread = {half, 14},
                          .angle = -90,
                          .angleSpread = 60,
                          .speed = {20, 90},
                          .gravity = 0,
                          .drag = 2,
                          .size = {14, 30},
                          .aspect = 1,
                          .life = {0.3f, 0.55f},
                          .spin = {-90, 90},
                          .flipRate = 0,
                          .colors = kGoldColors});
}

void PlayFeedback::ExtraWordLanded() {
    if (countsTowardsBonus) Trigger(plusOne, "Show");  // a full bar takes no more
    Trigger(extraWordsButton, "Pulse");
    PlaySound(landedSound);
    if (buttonSparkles && extraWordsButton) {
        // The burst's origin is in the particle system's own space, so the button's position is
        // converted first.
        const glm::vec3 at = buttonSparkles->transform().InverseTransformPoint(extraWordsButton->transform().Position());
        buttonSparkles->Emit({.count = 14, .origin = glm::vec2(at), .angle = 90, .angleSpread = 180,
                              .speed = {120, 320}, .gravity = 0, .drag = 3, .size = {22, 40}, .aspect = 1,
                              .life = {0.45f, 0.7f}, .spin = {-90, 90}, .flipRate = 0, .colors = kGoldColors});
    }
}

// --- hints ----------------------------------------------------------------------------------

void PlayFeedback::HintBought(GameObject* letter) {
    if (!letter) return;
    if (auto* pop = letter->GetComponent<engine::Animator>()) pop->SetTrigger("Pop");
    if (letter->transform.ChildCount() > 1) letter->transform.GetChild(1)->gameObject->SetActive(true);  // the mark
    if (sparkles) {
        const glm::vec3 at = sparkles->transform().InverseTransformPoint(letter->transform.Position());
        sparkles->Emit({.count = 18, .origin = glm::vec2(at), .spread = glm::vec2(0.3f), .angle = 90, .angleSpread = 180,
                        .speed = {5, 8.5f}, .gravity = 0, .drag = 6, .size = {0.26f, 0.48f}, .aspect = 1,
                        .life = {0.45f, 0.75f}, .spin = {-120, 120}, .flipRate = 0, .colors = kGlintColors});
    }
}

void PlayFeedback::HintRefused() {
    if (hintPriceShake) hintPriceShake->Play();
    if (hintPriceFlash) hintPriceFlash->Play();
    PlaySound(deniedSound);
    // A scene without this offer only gets the shake, the flash and the sound.
    if (game && game->HasMethod(kVideoForCoinsOffer)) game->CallMethod(kVideoForCoinsOffer);
}

// --- level complete -------------------------------------------------------------------------

// Only the play's own coins: a video's or the daily wheel's coins are not the level's doing.
int PlayFeedback::CoinsEarned() const { return game ? game->levelCoinsEarned : 0; }

// A skipped level says so where a solved one shows its coins.
void PlayFeedback::CelebrateLevel(bool chapterCleared) {
    celebrating = true;
    celebrationTime = 0;
    const bool skipped = game && game->levelSkipped;
    coinsToCount = CoinsEarned();
    if (coinsEarnedPill) coinsEarnedPill->SetActive(!skipped && coinsToCount > 0);
    if (skippedNote) skippedNote->SetActive(skipped);
    if (coinsEarnedText) coinsEarnedText->text = "+0";
    marks.clear();
    if (game && game->levelCompleteProgressBarParent)
        for (engine::Transform* segment : game->levelCompleteProgressBarParent->transform.Children())
            if (segment->ChildCount() > 0 && segment->GetChild(0)->gameObject->ActiveSelf())
                if (auto* lit = segment->GetChild(0)->gameObject->GetComponent<engine::Image>()) {
                    lit->fillAmount = 0;
                    marks.emplace_back(lit);
                }
    Trigger(celebrationStar, "Pop");
    LiftCoinCounter();
    if (chapterCleared) {
        Trigger(chapterText, "Cheer");
        PlaySound(cheerSound);
    }
    BurstConfetti(chapterCleared);
    ShowChapterMoment(chapterCleared);
}

// The card's dim would hide the counter the level's coins went to: it moves, with its place in
// the bar, to a slot above the dim for the rest of the scene (the slot takes the bar's rect).
void PlayFeedback::LiftCoinCounter() {
    if (!coinCounter || !coinCounterSlot || coinCounter->transform.Parent() == coinCounterSlot) return;
    const auto* bar = coinCounter->transform.Parent()->gameObject->GetComponent<engine::RectTransform>();
    auto* slot = coinCounterSlot->gameObject->GetComponent<engine::RectTransform>();
    if (bar && slot) {
        slot->SetAnchorMin(bar->AnchorMin());
        slot->SetAnchorMax(bar->AnchorMax());
        slot->SetPivot(bar->Pivot());
        slot->SetSizeDelta(bar->SizeDelta());
        slot->SetAnchoredPosition(bar->AnchoredPosition());
    }
    coinCounter->transform.SetParent(coinCounterSlot, false);
}

// Only the chapter's last level, completed for the first time, clears it: a replayed level of a
// cleared chapter (the last one too) cheers on the card, without the chapter's own moment.
void PlayFeedback::ShowChapterMoment(bool chapterCleared) {
    if (!chapterCleared || !chapterMoment || !game || !game->clearedChapterNow) return;
    chapterMoment->Show(game->completedChapter, shared::AppController::currentChapter);
}

// Two cannons from the bottom corners and a light rain from the top; a cleared chapter adds a
// second volley and makes the rain golden and fuller.
void PlayFeedback::BurstConfetti(bool chapterCleared) {
    if (!confetti) return;
    const auto* rect = confetti->gameObject->GetComponent<engine::RectTransform>();
    // Half the area's size, as the origins below are measured from its centre; the fixed size
    // serves when there is no rect.
    const glm::vec2 half = rect ? rect->Size() / 2.0f : glm::vec2(540, 960);
    const int volleys = chapterCleared ? 2 : 1;
    // Each volley fires from both sides: the left one at 66 degrees and the right one at 114, so
    // they cross over the middle. The second volley waits 0.55 s.
    for (int v = 0; v < volleys; ++v)
        for (int side : {-1, 1})
            confetti->Emit({.count = chapterCleared ? 60 : 45,
                            .origin = {side * half.x, -half.y * 0.85f},
                            .angle = 90 + side * 24.0f,  // up and inwards
                            .angleSpread = 16,
                            .speed = {2600, 4100},
                            .gravity = -1500,
                            .drag = 1.7f,
                            .size = {26, 40},
                            .life = {2.4f, 3.2f},
                            .sway = 30,
                            .delay = 0.55f * static_cast<float>(v),
                            .colors = kConfettiColors});
    // Starts 40 above the top edge and spreads half the width to either side, so pieces fall in
    // from out of view along the whole edge.
    const ParticleBurst rain{.count = chapterCleared ? 80 : 30, .origin = {0, half.y + 40}, .spread = {half.x, 30},
                             .angle = -90, .angleSpread = 20, .speed = {40, 260}, .gravity = -500, .drag = 1.1f,
                             .size = {20, 32}, .life = {3.2f, 4.2f}, .sway = 60, .delay = 0.3f,
                             .colors = chapterCleared ? kGoldColors : kConfettiColors};
    confetti->Emit(rain);
}

void PlayFeedback::Update() {
    // Comes before the celebration check, because a chip also flies while no celebration runs.
    if (chipFlying) {
        chipTime += engine::Time::DeltaTime();
        FlyChip();
    }
    if (!celebrating) return;
    celebrationTime += engine::Time::DeltaTime();
    FillMarks(celebrationTime);
    CountCoins(celebrationTime);
    // Tested after filling and counting, so the frame that passes the limit still draws the end
    // state. The count is done at 1.4 s; mark i is full at 0.57 + 0.16 * i, so thirteen marks fit
    // within 2.5 s. Longer timings or more marks need a higher limit.
    if (celebrationTime > kCelebrationSeconds) celebrating = false;
}

void PlayFeedback::FillMarks(float elapsed) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (engine::Image* lit = marks[i].Get()) {
            const float t = (elapsed - kMarksStart - kMarkStep * static_cast<float>(i)) / kMarkFill;
            lit->fillAmount = engine::Easing::Evaluate(engine::Ease::OutCubic, t);
        }
}

void PlayFeedback::CountCoins(float elapsed) {
    if (!coinsEarnedText) return;
    const float counted =
        engine::Easing::Evaluate(engine::Ease::OutCubic, (elapsed - kCountStart) / kCountSeconds);
    const float shown = counted * static_cast<float>(coinsToCount);
    coinsEarnedText->text = "+" + std::to_string(static_cast<int>(std::lround(shown)));
}

}  // namespace play

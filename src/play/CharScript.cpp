/*
 * Runs one wheel tile: Start caches its parts and puts it at the wheel's centre, Update settles it
 * while lerp is set, and LateUpdate colours it from used and lit. CharacterClicked adds its letter
 * to the trace state shared through AppController.
 */
#include "play/CharScript.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "play/BottomWordManager.h"
#include "play/GameController.h"
#include "shared/AppController.h"

namespace play {

using shared::AppController;

void CharScript::Start() {
    // Taken before Settle overwrites localScale, as it is the full size the tile grows to.
    myInitialScale = transform().localScale;
    if (engine::GameObject* controller = engine::GameObject::Find("GameController"))
        gameContoller = controller->GetComponent<GameController>();
    myLineRenderer = transform().Parent()->gameObject->GetComponent<engine::LineRenderer>();
    transform().SetPosition(transform().Parent()->Position());
    disc = transform().GetChild(0)->gameObject->GetComponent<engine::SpriteRenderer>();
    label = Label();
}

engine::Text* CharScript::Label() const {
    return transform().GetChild(0)->GetChild(0)->gameObject->GetComponent<engine::Text>();
}

void CharScript::Update() {
    if (lerp) Settle();
}

// Moves a fraction of the remaining way each frame, so the tile shoots out and eases in.
void CharScript::Settle() {
    t += engine::Time::DeltaTime();
    const float f = std::clamp(t / dur, 0.0f, 1.0f);
    engine::Transform& tr = transform();
    // With dur 1, a frame at t = 0.5 covers half the distance left; once t reaches dur, f is 1 and
    // the tile lands exactly.
    tr.SetPosition(tr.Position() + (myFinalPos - tr.Position()) * f);
    tr.localScale = myInitialScale * f;
    const glm::quat current = tr.localRotation;
    // 720 degrees is two whole turns, so the target has no tilt about z.
    const glm::quat upright = glm::quat(glm::radians(glm::vec3(current.x, current.y, 720.0f)));
    tr.localRotation = glm::normalize(glm::slerp(current, upright, std::min(t / dur, 1.0f)));
    if (t >= dur) {
        t = 0;
        lerp = false;
    }
}

void CharScript::LateUpdate() {
    const bool traced = used || lit;
    if (disc) disc->color = traced ? discUsed : discIdle;
    if (label) label->color = traced ? letterUsed : letterIdle;
}

void CharScript::CharacterClicked() {
    // The hold step calls this each frame the finger is over the tile, so repeats must add
    // nothing.
    if (used) return;
    // One point per letter plus a loose end: the first letter makes two points, 0 here and 1,
    // which the hold step moves with the finger.
    myLineRenderer->SetPositionCount(AppController::lineIndex + 2);
    const glm::vec3 p = transform().Position();
    myLineRenderer->SetPosition(AppController::lineIndex, {p.x, p.y, 0});
    ++AppController::lineIndex;
    AppController::current_Char = Label()->text;
    AppController::current_Word += AppController::current_Char;
    BottomWordManager::DrawMatchedWord(gameContoller->matchedWordPrefab, gameContoller->matchedWordParent);
    AppController::isPianoSoundPlayed = false;
    used = true;
    // From -1 the first letter gives note 0; the index stops at 5, so later letters repeat that
    // note.
    if (AppController::pianoSoundIndx <= 4) ++AppController::pianoSoundIndx;
}

}  // namespace play

/*
 * Watches the accessibility settings once a frame and repaints the live puzzle when they change.
 * AppliedState condenses the settings into a small number, LateUpdate compares it with the one
 * last applied, and ApplyToLiveObjects then walks the wheel, the answer grid and the preview
 * tiles. The walk finds parts by child position, so the order of children in the cell and tile
 * templates must match it.
 */
#include "play/AccessibilityLook.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "play/CharScript.h"
#include "play/GameController.h"
#include "play/MatchedWordTileScript.h"
#include "shared/GameSettings.h"

namespace play {

namespace {

// A null object or a missing child gives null, which the setters below accept, so lookups can be
// chained without checks.
engine::GameObject* Child(engine::GameObject* object, std::size_t index) {
    return object && object->transform.ChildCount() > index ? object->transform.GetChild(index)->gameObject : nullptr;
}

void SetColour(engine::GameObject* object, engine::Color colour) {
    if (auto* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->color = colour;
}

void SetLetterSize(engine::GameObject* object, float size) {
    if (auto* label = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr) label->fontSize = size;
}

}  // namespace

const PuzzleLook& AccessibilityLook::Current(const PuzzleLook& standard, const PuzzleLook& colourSafe) {
    return shared::GameSettings::ColourSafe() ? colourSafe : standard;
}

void AccessibilityLook::Start() {
    game = gameObject->GetComponent<GameController>();
    applied = AppliedState();  // the scene was built in the current look
}

// Bit 0 stands for the colour-safe palette, bit 1 for a letter scale other than 1: both together
// give 3, neither gives 0.
int AccessibilityLook::AppliedState() const {
    return (shared::GameSettings::ColourSafe() ? 1 : 0) | (shared::GameSettings::LetterScale() != 1.0f ? 2 : 0);
}

void AccessibilityLook::LateUpdate() {
    if (!game || AppliedState() == applied) return;
    applied = AppliedState();
    ApplyToLiveObjects();
}

// Cells: the face, the letter's face (first child) and its label; preview tiles: the label and the
// accepted mark (second child, whose first child is the tick).
void AccessibilityLook::ApplyToLiveObjects() {
    const PuzzleLook& look = Current(standard, colourSafe);
    const float scale = shared::GameSettings::LetterScale();
    // Sizes are computed from the base size, not the current one, so applying the look repeatedly
    // does not compound the scale.
    for (engine::Transform* child : game->centerOfGivenWord->Children())
        if (auto* tile = child->gameObject->GetComponent<CharScript>()) tile->Label()->fontSize = wheelLetterSize * scale;
    for (const engine::ObjectRef& row : game->answersObjList) {
        if (!row) continue;
        for (engine::Transform* cell : row->transform.Children()) {
            SetColour(cell->gameObject, look.cellHidden);
            engine::GameObject* letter = Child(cell->gameObject, 0);
            SetColour(letter, look.cellShown);
            SetLetterSize(letter, cellLetterSize * scale);
        }
    }
    // Tiles are looked for under the preview row and also directly under its parent; the component
    // check passes over the parent's other children.
    for (engine::Transform* holder : {game->matchedWordParent, game->matchedWordParent->Parent()})
        for (engine::Transform* child : holder->Children()) {
            if (!child->gameObject->GetComponent<MatchedWordTileScript>()) continue;
            SetLetterSize(Child(child->gameObject, 0), previewLetterSize * scale);
            engine::GameObject* accepted = Child(child->gameObject, 1);
            SetColour(accepted, look.accepted);
            if (engine::GameObject* tick = Child(accepted, 0)) tick->SetActive(look.acceptedMark);
        }
}

}  // namespace play

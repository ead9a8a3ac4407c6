#include "play/MatchedWordTileScript.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "play/GameController.h"
#include "shared/GameSettings.h"

namespace play {

MatchedWordTileScript::MatchedWordTileScript() {
    BindMethod("DestroySelf", [this] { engine::GameObject::Destroy(gameObject); });
}

void MatchedWordTileScript::Start() {
    myImage = gameObject->GetComponent<engine::Graphic>();
    myText = gameObject->GetComponentInChildren<engine::Text>();
    const int rows = GameController::numberOfRows;
    scaleMultiplier = rows <= 2 ? 0.99f : rows == 3 ? 1.0f : 0.72f;
    dur *= shared::GameSettings::FlightScale();  // reduced motion: the flights are shorter
    dur1 *= shared::GameSettings::FlightScale();
}

void MatchedWordTileScript::Update() {
    if (lerp) FlyIntoGrid();
    if (lerpToExtra) FlyToExtraButton();
}

void MatchedWordTileScript::LerpNow(glm::vec3 _finalPosToLerp, glm::vec3 _finalScaleToLerp) {
    finalPosToLerp = _finalPosToLerp;
    finalScaleToLerp = _finalScaleToLerp;
    lerp = true;
}

void MatchedWordTileScript::LerpNowToExtraBttn(glm::vec3 _finalPosToLerp1) {
    extraBttnPos = _finalPosToLerp1;
    extraStartScale = transform().localScale;
    lerpToExtra = true;
}

// Eases into the cell, reaching its size at half the flight and fading out in the second half.
void MatchedWordTileScript::FlyIntoGrid() {
    t += engine::Time::DeltaTime();
    const float f = std::clamp(t / dur, 0.0f, 1.0f);
    engine::Transform& tr = transform();
    tr.SetPosition(tr.Position() + (finalPosToLerp - tr.Position()) * f);
    const float g = std::clamp(2 * t / dur, 0.0f, 1.0f);
    const glm::vec3 target(finalScaleToLerp.x * scaleMultiplier, finalScaleToLerp.y * scaleMultiplier,
                           finalScaleToLerp.z);
    tr.localScale += (target - tr.localScale) * g;
    // The image and the label fade, and with them the accepted highlight, so nothing of the
    // tile is left over the cell it lands on.
    const float alpha = std::min(1.0f, 2 * (1 - t / dur));
    std::vector<engine::Graphic*> graphics;
    gameObject->GetComponentsInChildren(graphics, true);
    for (engine::Graphic* graphic : graphics) graphic->color.a = alpha;
    if (t >= dur) {
        lerp = false;
        Invoke("DestroySelf", 0.5f);
    }
}

void MatchedWordTileScript::FlyToExtraButton() {
    t1 += 2 * engine::Time::DeltaTime();
    const float f = std::clamp(t1 / dur1, 0.0f, 1.0f);
    engine::Transform& tr = transform();
    tr.SetPosition(tr.Position() + (extraBttnPos - tr.Position()) * f);
    // The pop is relative to the tile's own scale and the tile keeps its colours while it fades,
    // so the word stays legible all the way into the button.
    tr.localScale = extraStartScale * (1.1f * (1 - f));
    if (myImage) myImage->color.a = std::clamp(1 - t1, 0.0f, 1.0f);
    if (t1 >= dur1) {
        lerpToExtra = false;
        engine::GameObject::DestroyImmediate(gameObject);
    }
}

}  // namespace play

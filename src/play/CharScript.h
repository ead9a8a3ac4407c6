#pragma once
// A letter tile of the wheel: grows out of the wheel's centre and settles on its place, and adds
// its letter to the trace when the finger reaches it.
#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace play {

class GameController;

class CharScript : public engine::Behaviour {
public:
    GameController* gameContoller = nullptr;
    engine::LineRenderer* myLineRenderer = nullptr;
    bool used = false;   // the letter is part of the current trace
    bool lit = false;    // shown as traced by the first level's guide, which traces nothing
    bool lerp = false;   // settling
    float t = 0;
    float dur = 1;
    glm::vec3 myFinalPos{0.0f};
    glm::vec3 myInitialScale{1.0f};
    // The look of the tile at rest and while its letter is in the trace (set by the scene).
    engine::Color discIdle, discUsed, letterIdle, letterUsed;

    void Start() override;
    void Update() override;
    void LateUpdate() override;  // the disc shows the trace colour while the letter is used or lit

    void CharacterClicked();  // adds the letter to the trace once
    void ResetValues() { used = false; }
    engine::Text* Label() const;  // the letter's label: the first child's first child

private:
    void Settle();
    engine::SpriteRenderer* disc = nullptr;
    engine::Text* label = nullptr;
};

}  // namespace play

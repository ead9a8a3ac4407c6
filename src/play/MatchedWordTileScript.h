#pragma once
// A preview tile of a judged word: flies into its grid cell (a hidden word) or into the
// extra-words button (an extra word), then goes away.
#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

namespace play {

class MatchedWordTileScript : public engine::Behaviour {
public:
    MatchedWordTileScript();

    float t = 0, dur = 1;       // the flight into the grid
    float t1 = 0, dur1 = 1.3f;  // the flight to the extra-words button, at twice the speed of time
    bool lerp = false, lerpToExtra = false;
    glm::vec3 finalPosToLerp{0.0f}, finalScaleToLerp{1.0f}, extraBttnPos{0.0f};
    glm::vec3 extraStartScale{1.0f};  // the tile's own scale when its flight to the button began
    engine::Graphic* myImage = nullptr;
    engine::Text* myText = nullptr;
    float scaleMultiplier = 1;

    void Start() override;
    void Update() override;
    void LerpNow(glm::vec3 _finalPosToLerp, glm::vec3 _finalScaleToLerp);
    void LerpNowToExtraBttn(glm::vec3 _finalPosToLerp1);

private:
    void FlyIntoGrid();
    void FlyToExtraButton();
};

}  // namespace play

#pragma once
// The lucky wheel of the daily gift panel. On the panel's request it picks a winning segment
// (the last six made rarer), turns its face (child 0) through one to nine full turns plus that
// segment's angle along an easing curve, then hands the segment's prize to the panel with a coin
// burst, two sounds and an analytics event. It never changes the balance itself.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Easing.h"
#include "engine/Template.h"

namespace engine {
class Transform;
struct AudioClip;
}  // namespace engine

namespace economy {

class SpinWheel : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static inline bool spinning = false;   // a spin is being animated
    static inline bool startSpin = false;  // the panel asks for a spin on the next frame
    static void ResetStaticsToProgramStart();

    // --- scene content ---
    std::vector<int> prize;  // entry i: the segment under the pointer when the face turns by i x anglePerItem
    std::vector<engine::Ease> animationCurves;  // progress 0..1 to the turn's fraction; only the first is used
    engine::Template coinPrefab;                // a flying coin with FlyToTarget
    engine::Transform* coinImg = nullptr;       // where the coins fly
    engine::Transform* coinLayer = nullptr;     // parent of the coins (a canvas draws them over dialogues); null: none
    Clip coinSound, coinsAdded;

    // --- state set by code ---
    float anglePerItem = 0;
    int randomTime = 0;  // full turns of the current spin
    int itemNumber = 0;  // the winning segment of the current spin

    SpinWheel();

    void Start() override;
    void Update() override;

    engine::Routine SpinTheWheel(float time, float maxAngle);  // animates one spin and hands over the prize
    void CoinTextUpdate();  // the delayed signal that the prize may be shown
    void SpawnCoin();       // 30 coins fly to coinImg

    static int DrawItemNumber(int draw, int prizeCount);  // the segment for the draw a (0..99), drawing again inside

private:
    void PlayThroughPanel(const Clip& clip);
};

}  // namespace economy

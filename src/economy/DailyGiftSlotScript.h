#pragma once
// A decorative reel of the daily reward dialogue: while `spin` is set it scrolls from firstPos
// to lastPos and starts again; otherwise it rests at 0. The scene decides when it spins.
#include "engine/Behaviour.h"

namespace economy {

class DailyGiftSlotScript : public engine::Behaviour {
public:
    float t = 0;
    float duration = 1;  // one pass
    bool spin = false;
    float firstPos = 0;
    float lastPos = 1083.5f;

    void Update() override;
};

}  // namespace economy

#include "economy/DailyGiftSlotScript.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace economy {

// The pass runs on t itself, not t / duration: a duration above 1 rests at lastPos until the pass ends.
void DailyGiftSlotScript::Update() {
    engine::Transform& reel = transform();
    if (!spin) {
        reel.localPosition = {reel.localPosition.x, 0, reel.localPosition.z};
        return;
    }
    t += engine::Time::DeltaTime();
    reel.localPosition = {reel.localPosition.x, firstPos + (lastPos - firstPos) * std::clamp(t, 0.0f, 1.0f),
                          reel.Position().z};
    if (t > duration) t = 0;
}

}  // namespace economy

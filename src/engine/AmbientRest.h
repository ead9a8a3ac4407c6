#pragma once
// Ambient motion (background drifts, rising motes, attention loops) rests once the player has
// given no input for a while, so a screen left alone comes to a standstill and is not drawn
// again; the next input (a touch, a key, the pointer moving) starts it again in that frame.
namespace engine {

class AmbientRest {
public:
    static constexpr double kQuietSeconds = 8;  // real seconds without input before it rests
    static bool Resting();  // the quiet spell has passed (never without a running engine)
};

}  // namespace engine

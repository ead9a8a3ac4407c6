#pragma once
// Ambient motion (background drifts, rising motes, attention loops) rests once the player has
// given no input for a while, so a screen left alone comes to a standstill and is not drawn
// again; the next input (a touch, a key, the pointer moving) starts it again in that frame.
namespace engine {

class AmbientRest {
public:
    static constexpr double kQuietSeconds = 8;  // real seconds without input before it rests
    // The quiet spell has passed (never without a running engine); motion that matters more to a
    // player who is only watching may ask for a longer one.
    static bool Resting(double quietSeconds = kQuietSeconds);
};

}  // namespace engine

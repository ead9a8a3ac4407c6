#pragma once
// The player's motion preference, read by the engine's decorative motions: with reduced motion
// set, shakes stand still and particle bursts emit nothing (colour changes still show).
namespace engine {

class MotionSettings {
public:
    static bool Reduced() { return reduced; }
    static void SetReduced(bool value) { reduced = value; }  // the settings dialogue sets it

private:
    static inline bool reduced = false;
};

}  // namespace engine

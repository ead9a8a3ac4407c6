/*
 * Forwards each clock query to the running engine's TimeState, or to a shared fallback when there
 * is none, so callers need no engine check.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

TimeState& Time::State() {
    static TimeState fallback;  // used only without a running engine
    return Engine::HasCurrent() ? Engine::Current().time : fallback;
}

float Time::DeltaTime() { return State().deltaTime; }
float Time::RealDeltaTime() { return State().realDeltaTime; }
double Time::SinceStart() { return State().sinceStart; }
double Time::RealSinceStart() { return State().realSinceStart; }
std::int64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
// Negative scales become 0, so scaled time cannot be set to run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }

}  // namespace engine

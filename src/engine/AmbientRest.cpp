/*
 * Tells whether the real time since the last input has reached a threshold.
 */
#include "engine/AmbientRest.h"

#include "engine/Engine.h"

namespace engine {

bool AmbientRest::Resting(double quietSeconds) {
    return Engine::HasCurrent() && Engine::Current().RealSinceInput() >= quietSeconds;
}

}  // namespace engine

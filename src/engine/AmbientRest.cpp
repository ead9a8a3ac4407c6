#include "engine/AmbientRest.h"

#include "engine/Engine.h"

namespace engine {

bool AmbientRest::Resting() {
    return Engine::HasCurrent() && Engine::Current().RealSinceInput() >= kQuietSeconds;
}

}  // namespace engine

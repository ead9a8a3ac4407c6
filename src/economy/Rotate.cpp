/*
 * Starts a single turn tween whose -1 loop count never ends.
 */
#include "economy/Rotate.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace economy {

void Rotate::Start() { engine::Tween::Rotate(transform(), zDegrees, seconds).SetLoops(-1); }

}  // namespace economy

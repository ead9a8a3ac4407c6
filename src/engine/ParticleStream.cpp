/*
 * Emits a burst at start, then again on updates once due.
 */
#include "engine/ParticleStream.h"

#include "engine/AmbientRest.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void ParticleStream::Start() { EmitNow(); }

void ParticleStream::Update() {
    if (Time::SinceStart() >= nextAt && !AmbientRest::Resting()) EmitNow();
}

void ParticleStream::EmitNow() {
    if (auto* pool = gameObject->GetComponent<ParticleSystem>()) pool->Emit(burst);
    // Counted from now, so a long rest brings one burst, not a backlog.
    nextAt = Time::SinceStart() + interval;
}

}  // namespace engine

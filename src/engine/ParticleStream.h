#pragma once
// Feeds its object's particle pool a small burst at a steady pace, for ambient motes over a
// living background. Under reduced motion the pool emits nothing, so the stream stays empty.
// While the player is away (AmbientRest) it feeds nothing and the live pieces end their lives,
// so a screen left alone comes to rest; the first frame with input feeds it again.
#include "engine/Behaviour.h"
#include "engine/ParticleSystem.h"

namespace engine {

class ParticleStream : public Behaviour {
public:
    ParticleBurst burst;   // one helping, emitted at each beat
    float interval = 2;    // seconds between helpings, on the scaled clock

    void Start() override;   // the first helping at once, so the motes are there from the start
    void Update() override;

private:
    void EmitNow();
    double nextAt = 0;
};

}  // namespace engine

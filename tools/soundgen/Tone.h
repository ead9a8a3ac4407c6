#pragma once
// An additive voice: a sum of sine partials, each with its own loudness and decay,
// shaped by a short fade-in and fade-out so it starts and ends in silence.
#include <vector>

#include "SampleBuffer.h"

namespace soundgen {

struct Partial {
    double ratio = 1;  // frequency as a multiple of the fundamental
    double gain = 1;   // loudness relative to the other partials
    double decay = 0;  // seconds to fall by 60 dB; 0 holds it steady
};

struct ToneShape {
    std::vector<Partial> partials{Partial{}};
    double stretch = 0;     // inharmonicity: a partial of ratio r sounds at r * sqrt(1 + stretch * r * r)
    double attack = 0.004;  // seconds of fade-in
    double release = 0.03;  // seconds of fade-out before the end
    double glide = 1;       // frequency factor reached at the end, moving linearly from 1
};

class Tone {
public:
    explicit Tone(ToneShape shape);
    SampleBuffer Render(double frequency, double seconds, double gain = 1) const;  // one note of this voice

private:
    void AddPartial(SampleBuffer& out, const Partial& partial, double frequency, double gain) const;

    ToneShape shape;
};

}  // namespace soundgen

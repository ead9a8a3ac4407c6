#include "Tone.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>

namespace soundgen {
namespace {

constexpr double SixtyDecibels = 6.907755278982137;  // ln(1000)
constexpr double HighestFrequency = 0.45 * SampleBuffer::SampleRate;
constexpr double Silent = 1e-5;  // -100 dB: a partial below this is not worth computing

}  // namespace

Tone::Tone(ToneShape shape) : shape(std::move(shape)) {}

SampleBuffer Tone::Render(double frequency, double seconds, double gain) const {
    SampleBuffer out(seconds);
    for (const Partial& partial : shape.partials) AddPartial(out, partial, frequency, gain);
    out.FadeEdges(shape.attack, shape.release);
    return out;
}

// A rotating phasor instead of a sine call per sample keeps long music renders fast;
// the glide is a constant change of the rotation step, so it stays one multiply.
void Tone::AddPartial(SampleBuffer& out, const Partial& partial, double frequency, double gain) const {
    const double ratio = partial.ratio * std::sqrt(1 + shape.stretch * partial.ratio * partial.ratio);
    const double startHz = frequency * ratio;
    const double endHz = startHz * shape.glide;
    if (std::max(startHz, endHz) >= HighestFrequency || out.Size() == 0) return;

    const double toRadians = 2 * std::numbers::pi / SampleBuffer::SampleRate;
    const double stepChange = (endHz - startHz) * toRadians / static_cast<double>(out.Size());
    std::complex<double> phase{1, 0};  // its imaginary part is the sine, so the partial starts at zero
    std::complex<double> step = std::polar(1.0, startHz * toRadians);
    const std::complex<double> turn = std::polar(1.0, stepChange);
    const double fall =
        partial.decay > 0 ? std::exp(-SixtyDecibels / (partial.decay * SampleBuffer::SampleRate)) : 1;
    double level = gain * partial.gain;
    for (std::size_t i = 0; i < out.Size() && level > Silent; ++i) {
        out[i] += static_cast<float>(level * phase.imag());
        phase *= step;
        step *= turn;
        level *= fall;
        if ((i & 1023) == 0) {  // keep rounding from growing or shrinking the rotation
            phase /= std::abs(phase);
            step /= std::abs(step);
        }
    }
}

}  // namespace soundgen

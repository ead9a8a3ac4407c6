#pragma once
// A mono signal: float samples at the game's sample rate, full scale at +-1.
#include <cstddef>
#include <vector>

namespace soundgen {

class SampleBuffer {
public:
    static constexpr int SampleRate = 44100;

    SampleBuffer() = default;
    explicit SampleBuffer(double seconds);         // silence of this length
    static std::size_t ToSamples(double seconds);  // seconds to a whole sample count, rounded

    std::size_t Size() const;  // number of samples
    float& operator[](std::size_t index);
    float operator[](std::size_t index) const;
    const std::vector<float>& Samples() const;  // read access for writers and checks

    // Adds other from atSeconds on, growing to fit it.
    void Mix(const SampleBuffer& other, double atSeconds, float gain = 1);
    // Adds other from atSeconds on; what overhangs the end wraps round to the start.
    void MixWrapped(const SampleBuffer& other, double atSeconds, float gain = 1);
    // Raised-cosine fade-in and fade-out, exactly 0 at both ends.
    void FadeEdges(double inSeconds, double outSeconds);
    void RemoveDc();                  // subtracts the mean
    double Peak() const;              // largest absolute sample
    void NormalizePeak(double dbfs);  // scales so the peak sits at this level

private:
    std::vector<float> samples;
};

}  // namespace soundgen

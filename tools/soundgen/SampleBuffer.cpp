/*
 * Holds a signal and the operations that layer and finish it. Times given in seconds go through
 * ToSamples, so lengths, offsets and fades round alike. Mixing adds without clipping, and levels
 * are brought into range afterwards by NormalizePeak.
 */
#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace soundgen {

SampleBuffer::SampleBuffer(double seconds) : samples(ToSamples(seconds), 0.0f) {}

std::size_t SampleBuffer::ToSamples(double seconds) {
    // Negative times count as 0, which keeps the unsigned result from wrapping.
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * SampleRate));
}

std::size_t SampleBuffer::Size() const {
    return samples.size();
}

float& SampleBuffer::operator[](std::size_t index) {
    return samples[index];
}

float SampleBuffer::operator[](std::size_t index) const {
    return samples[index];
}

const std::vector<float>& SampleBuffer::Samples() const {
    return samples;
}

void SampleBuffer::Mix(const SampleBuffer& other, double atSeconds, float gain) {
    const std::size_t start = ToSamples(atSeconds);
    // Grows only when needed; a shorter sound leaves the existing length alone.
    samples.resize(std::max(samples.size(), start + other.Size()), 0.0f);
    for (std::size_t i = 0; i < other.Size(); ++i) samples[start + i] += gain * other[i];
}

void SampleBuffer::MixWrapped(const SampleBuffer& other, double atSeconds, float gain) {
    // An empty buffer would make the modulo below divide by zero.
    if (samples.empty()) return;
    const std::size_t start = ToSamples(atSeconds) % samples.size();
    // In a 100-sample buffer, a sound starting at 90 puts its eleventh sample at index 0; one
    // longer than the buffer wraps repeatedly.
    for (std::size_t i = 0; i < other.Size(); ++i) samples[(start + i) % samples.size()] += gain * other[i];
}

void SampleBuffer::FadeEdges(double inSeconds, double outSeconds) {
    // Avoids unsigned underflow when the buffer is empty.
    const std::size_t last = samples.empty() ? 0 : samples.size() - 1;
    const auto fade = [&](std::size_t length, auto indexOf) {
        // Fades longer than the buffer are shortened to it, and where both overlap their gains
        // multiply.
        length = std::min(length, samples.size());
        for (std::size_t i = 0; i < length; ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(length);
            samples[indexOf(i)] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
        }
    };
    fade(ToSamples(inSeconds), [](std::size_t i) { return i; });
    fade(ToSamples(outSeconds), [last](std::size_t i) { return last - i; });
}

void SampleBuffer::RemoveDc() {
    if (samples.empty()) return;
    const double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    for (float& sample : samples) sample -= static_cast<float>(mean);
}

double SampleBuffer::Peak() const {
    double peak = 0;
    for (float sample : samples) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

void SampleBuffer::NormalizePeak(double dbfs) {
    const double peak = Peak();
    // Silence has no peak to scale from and would divide by zero.
    if (peak <= 0) return;
    const auto gain = static_cast<float>(std::pow(10.0, dbfs / 20.0) / peak);
    for (float& sample : samples) sample *= gain;
}

}  // namespace soundgen

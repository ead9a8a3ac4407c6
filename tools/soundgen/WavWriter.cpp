/*
 * Turns a buffer of float samples into a complete WAV file in one forward pass. The data size
 * follows from the sample count, so the header goes out first with its final sizes and nothing is
 * patched afterwards.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {
namespace {

constexpr unsigned BytesPerSample = 2;
constexpr unsigned FormatChunkSize = 16;
constexpr unsigned PcmFormat = 1;
constexpr unsigned Channels = 1;

}  // namespace

bool WavWriter::Write(const std::filesystem::path& path, const SampleBuffer& sound) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const unsigned long dataSize = sound.Size() * BytesPerSample;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: 100 samples give 200 data bytes, 236
    // here and a 244-byte file.
    PutU32(out, 4 + (8 + FormatChunkSize) + (8 + dataSize));
    out.write("WAVEfmt ", 8);
    PutU32(out, FormatChunkSize);
    PutU16(out, PcmFormat);
    PutU16(out, Channels);
    PutU32(out, SampleBuffer::SampleRate);
    PutU32(out, SampleBuffer::SampleRate * Channels * BytesPerSample);
    PutU16(out, Channels * BytesPerSample);
    PutU16(out, 8 * BytesPerSample);
    out.write("data", 4);
    PutU32(out, dataSize);
    for (float sample : sound.Samples()) PutU16(out, static_cast<unsigned short>(ToPcm(sample)));
    // Stream errors stick, so this one check covers a failed open and every earlier write.
    return static_cast<bool>(out.flush());
}

void WavWriter::PutU16(std::ostream& out, unsigned value) {  // little-endian whatever the host
    out.put(static_cast<char>(value & 0xFF));
    out.put(static_cast<char>((value >> 8) & 0xFF));
}

void WavWriter::PutU32(std::ostream& out, unsigned long value) {
    PutU16(out, static_cast<unsigned>(value & 0xFFFF));
    PutU16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
}

short WavWriter::ToPcm(float sample) {
    return static_cast<short>(std::clamp(std::lround(sample * 32767.0), -32767L, 32767L));
}

}  // namespace soundgen

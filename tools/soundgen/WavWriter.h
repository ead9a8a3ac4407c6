#pragma once
// Writes a SampleBuffer as a 16-bit PCM mono RIFF/WAVE file.
#include <filesystem>

#include "SampleBuffer.h"

namespace soundgen {

class WavWriter {
public:
    // False if the file cannot be written.
    static bool Write(const std::filesystem::path& path, const SampleBuffer& sound);

private:
    static void PutU16(std::ostream& out, unsigned value);
    static void PutU32(std::ostream& out, unsigned long value);
    static short ToPcm(float sample);  // rounded and clamped to the 16-bit range
};

}  // namespace soundgen

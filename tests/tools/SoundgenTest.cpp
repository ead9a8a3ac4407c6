// The sounds synthesised at build time: well-formed WAV files, clean at the edges, at a
// common loudness, seamless where they loop, and a scale that rises note by note.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

// The magnitude of the lowest 16-bit sample, so -32768 measures exactly 1.0 and the highest
// sample, 32767, just under it.
constexpr double FullScale = 32768.0;
constexpr int SampleRate = 44100;

// ---------------------------------------------------------------------------------------------
// A RIFF/WAVE reader written for the test, so it checks the file rather than trusting the writer.
// ---------------------------------------------------------------------------------------------

struct Wave {
    // Taken from the file's fmt chunk as they stand; the tests, not the reader, decide whether the
    // values are right.
    unsigned format = 0, channels = 0, sampleRate = 0, bitsPerSample = 0, blockAlign = 0;
    std::vector<std::int16_t> samples;
    // Counts samples of all channels together, so the length is right only for mono, which the
    // format test requires.
    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// Starts at the last byte, the most significant one, and shifts the others in below it: the bytes
// 44 AC 00 00 in hex give 0xAC44, which is 44100. The cast to unsigned char keeps bytes from 0x80
// up from being sign-extended. The count may be at most four, and the caller must have checked
// that the bytes exist.
unsigned ReadLittleEndian(const std::string& bytes, std::size_t at, int count) {
    unsigned value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Walks the chunks of the file and returns the wave, or nothing with the reason in problem. A file
// that cannot be opened reads as no bytes and fails the first check.
std::optional<Wave> LoadWave(const std::filesystem::path& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The size is tested first because compare throws when its start lies past the end of the
    // string.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        problem = "not a RIFF/WAVE file: " + path.string();
        return std::nullopt;
    }
    // The RIFF size leaves out the eight bytes of the tag and of the size itself: a file of 2044
    // bytes must say 2036.
    if (ReadLittleEndian(bytes, 4, 4) + 8 != bytes.size()) {
        problem = "RIFF size does not match the file size";
        return std::nullopt;
    }
    Wave wave;
    bool haveFormat = false, haveData = false;
    // A chunk needs eight bytes for its id and size; fewer left over at the end are passed over.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Must come before the body is read, as the reads below do not check their positions.
        if (body + size > bytes.size()) {
            problem = "chunk '" + id + "' runs past the end of the file";
            return std::nullopt;
        }
        // A fmt chunk under 16 bytes is skipped like an unknown one and ends up reported as
        // missing.
        if (id == "fmt " && size >= 16) {
            wave.format = ReadLittleEndian(bytes, body, 2);
            wave.channels = ReadLittleEndian(bytes, body + 2, 2);
            wave.sampleRate = ReadLittleEndian(bytes, body + 4, 4);
            wave.blockAlign = ReadLittleEndian(bytes, body + 12, 2);
            wave.bitsPerSample = ReadLittleEndian(bytes, body + 14, 2);
            haveFormat = true;
        } else if (id == "data") {
            // Two bytes make a sample, and an odd last byte is dropped. The cast brings back the
            // sign: 0xFFFE is read as 65534 and becomes -2.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wave.samples.push_back(static_cast<std::int16_t>(ReadLittleEndian(bytes, body + i, 2)));
            haveData = true;
        }
        // RIFF pads chunks to an even length without counting the pad, so a chunk of size 5 takes
        // up 6 bytes. Without this step the next id would be read one byte early.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) problem = "missing fmt or data chunk";
    return haveFormat && haveData ? std::optional<Wave>(wave) : std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Measures
// ---------------------------------------------------------------------------------------------

double PeakOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    // Widened to int, where the magnitude of -32768 fits; in 16 bits it would not.
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak / FullScale;
}

double PeakDbfs(const Wave& wave) {
    // Decibels below full scale: a peak of 16384 is 0.5 and gives about -6.02. Pure silence gives
    // minus infinity, which fails the lower bound in the peak test.
    return 20 * std::log10(PeakOf(wave.samples, 0, wave.samples.size()));
}

double RmsOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    // Divides by the number of samples, so the range must not be empty.
    return std::sqrt(sum / static_cast<double>(to - from)) / FullScale;
}

// The longest run of equal samples at the file's peak magnitude: a flattened top means clipping.
int LongestRunAtPeak(const std::vector<std::int16_t>& samples) {
    // Turns the fraction of full scale back into the whole sample value, so that the comparison
    // below can be exact.
    const int peak = static_cast<int>(std::lround(PeakOf(samples, 0, samples.size()) * FullScale));
    int longest = 0, run = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool atPeak = std::abs(static_cast<int>(samples[i])) == peak;
        // A run goes on only while the samples are equal in sign as well. With a peak of 5, the
        // samples 5, 5, 5, -5 count 1, 2, 3, 1, so the longest run is 3.
        run = atPeak && i > 0 && samples[i] == samples[i - 1] ? run + 1 : (atPeak ? 1 : 0);
        longest = std::max(longest, run);
    }
    return longest;
}

// The fundamental by normalised autocorrelation: the shortest lag whose correlation comes
// close to the best one, refined between samples by a parabola through its neighbours.
double EstimatePitch(const std::vector<double>& x) {
    // Whole-number division gives lags from 17 to 441 samples, so the pitches it can find lie
    // between 100 Hz and roughly 2594 Hz.
    const std::size_t minLag = SampleRate / 2500, maxLag = SampleRate / 100;
    // Two places more than the longest lag, because the peak test below looks at a neighbour on
    // either side, from lag 16 up to lag 442.
    std::vector<double> correlation(maxLag + 2, 0.0);
    for (std::size_t lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double cross = 0, early = 0, late = 0;
        for (std::size_t i = 0; i + lag < x.size(); ++i) {
            cross += x[i] * x[i + lag];
            early += x[i] * x[i];
            late += x[i + lag] * x[i + lag];
        }
        // Dividing by the energy of both stretches makes a perfect repeat 1 at any lag. Otherwise
        // long lags, which have fewer products to add up, and notes that die away would score too
        // low. A silent stretch, or a lag longer than the signal, counts as 0.
        correlation[lag] = early > 0 && late > 0 ? cross / std::sqrt(early * late) : 0;
    }
    const double best = *std::max_element(correlation.begin() + minLag, correlation.begin() + maxLag + 1);
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        const double a = correlation[lag - 1], b = correlation[lag], c = correlation[lag + 1];
        // A tone also matches itself at two or three times its period, so taking the best lag
        // outright could land an octave or more too low. The first local peak within 90% of the
        // best is the period itself.
        if (b >= 0.9 * best && b >= a && b >= c) {
            // The offset of the parabola's top from the middle point: neighbours of 0.8 and 0.9
            // around 1.0 give -0.1 / -0.6, about 0.17 of a sample towards the higher one. Three
            // equal values give 0 / 0, and the check for a finite number then keeps the whole lag.
            const double shift = (a - c) / (2 * (a - 2 * b + c));
            return SampleRate / (static_cast<double>(lag) + (std::isfinite(shift) ? shift : 0));
        }
    }
    // No peak found. The scale test rejects a 0, as a note must lie above the one before it.
    return 0;
}

std::vector<double> Opening(const Wave& wave, double seconds) {
    // A wave shorter than the asked time is used whole. The count goes by the expected rate, so
    // 0.1 seconds is 4410 samples.
    const auto count = std::min(wave.samples.size(), static_cast<std::size_t>(seconds * SampleRate));
    return {wave.samples.begin(), wave.samples.begin() + static_cast<std::ptrdiff_t>(count)};
}

// What soundgen wrote: its WAV masters, before their Ogg Vorbis encoding.
std::filesystem::path SoundPath(const std::string& name) {
    // The folder follows from the name alone, so a new music case needs the prefix to be found.
    const bool music = name.starts_with("music_");
    return std::filesystem::path(LEXO_GENERATED_DIR) / (music ? "music-wav" : "effects-wav") / (name + ".wav");
}

// ---------------------------------------------------------------------------------------------
// Every sound file
// ---------------------------------------------------------------------------------------------

struct SoundCase {
    const char* name;
    double minSeconds, maxSeconds;
    // The peak range that holds for a case that gives none of its own, in decibels below full
    // scale.
    double lowestPeakDbfs = -6, highestPeakDbfs = -1;
};

// GoogleTest picks this up by the argument's type to show the sound's name in its messages.
void PrintTo(const SoundCase& sound, std::ostream* out) {
    *out << sound.name;
}

const SoundCase OneShots[] = {
    {"note0", 0.5, 0.8},   {"note1", 0.5, 0.8},        {"note2", 0.5, 0.8},          {"note3", 0.5, 0.8},
    {"note4", 0.5, 0.8},   {"note5", 0.5, 0.8},        {"word_chime", 0.4, 1.5},     {"buzz", 0.15, 0.35},
    {"coin", 0.1, 0.8},    {"coin_burst", 0.3, 1.2},   {"coins_added", 0.3, 1.2},    {"click", 0.02, 0.15},
    {"fanfare", 1.2, 2.0}, {"wheel_tick", 0.01, 0.08}, {"already_found", 0.15, 0.6}, {"extra_word", 0.4, 1.5},
    {"denied", 0.1, 0.4},  {"chapter_fanfare", 2.0, 3.0},
    {"shuffle", 0.2, 0.5},
};

// The music sits under the one-shot sounds by its own level.
const SoundCase Loops[] = {{"music_menu", 30, 90, -10, -6}, {"music_play", 30, 90, -10, -6}};

// Becomes the end of the test's name, so sound names must be unique within a list and hold only
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<SoundCase>& info) {
    return info.param.name;
}

// Loads the parameter's file anew for each test. A fatal failure in SetUp keeps the body from
// running, so the tests may dereference the wave and use its first and last sample without
// checking.
class GeneratedSound : public ::testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override {
        std::string problem;
        wave = LoadWave(SoundPath(GetParam().name), problem);
        ASSERT_TRUE(wave.has_value()) << GetParam().name << ": " << problem;
        ASSERT_FALSE(wave->samples.empty());
    }
    std::optional<Wave> wave;
};

TEST_P(GeneratedSound, IsMono16BitPcmAt44100HzOfTheExpectedLength) {
    EXPECT_EQ(wave->format, 1u);
    EXPECT_EQ(wave->channels, 1u);
    EXPECT_EQ(wave->sampleRate, 44100u);
    EXPECT_EQ(wave->bitsPerSample, 16u);
    // Bytes for one sample across the channels: 1 channel times 16 bits is 2 bytes.
    EXPECT_EQ(wave->blockAlign, 2u);
    EXPECT_GE(wave->Seconds(), GetParam().minSeconds);
    EXPECT_LE(wave->Seconds(), GetParam().maxSeconds);
}

TEST_P(GeneratedSound, PeaksAtItsLevelWithoutClipping) {
    EXPECT_GE(PeakDbfs(*wave), GetParam().lowestPeakDbfs);
    EXPECT_LE(PeakDbfs(*wave), GetParam().highestPeakDbfs);
    // A rounded top can fall evenly between two samples and give two equal ones; three in a row
    // count as flattened.
    EXPECT_LE(LongestRunAtPeak(wave->samples), 2) << "flattened peaks";
}

TEST_P(GeneratedSound, HasNoDcOffset) {
    double sum = 0;
    for (std::int16_t sample : wave->samples) sum += sample;
    // The mean may be off zero by 0.002 of full scale, about 65 of the 32768 steps.
    EXPECT_LT(std::fabs(sum / static_cast<double>(wave->samples.size())) / FullScale, 0.002);
}

INSTANTIATE_TEST_SUITE_P(OneShots, GeneratedSound, ::testing::ValuesIn(OneShots), CaseName);
INSTANTIATE_TEST_SUITE_P(Loops, GeneratedSound, ::testing::ValuesIn(Loops), CaseName);

using OneShotSound = GeneratedSound;

TEST_P(OneShotSound, StartsAndEndsInSilence) {
    const std::vector<std::int16_t>& s = wave->samples;
    const double peak = PeakOf(s, 0, s.size());
    // Allows a magnitude of up to 65 steps at either end.
    EXPECT_LT(std::abs(s.front()) / FullScale, 0.002) << "a step at the start clicks";
    EXPECT_LT(std::abs(s.back()) / FullScale, 0.002) << "a step at the end clicks";
    // 22 samples. The limits below are relative to the sound's own peak, so quiet and loud sounds
    // are held to the same shape.
    const std::size_t edge = SampleRate / 2000;  // half a millisecond
    EXPECT_LT(PeakOf(s, 0, edge), 0.5 * peak) << "the attack is too abrupt";
    EXPECT_LT(PeakOf(s, s.size() - edge, s.size()), 0.1 * peak) << "the tail is cut off rather than faded";
}

// The alias shares the fixture class, but GoogleTest groups tests by the suite name as written. So
// this suite needs its own instantiation, and its silence test does not run on the loops.
INSTANTIATE_TEST_SUITE_P(OneShots, OneShotSound, ::testing::ValuesIn(OneShots), CaseName);

using LoopedMusic = GeneratedSound;

TEST_P(LoopedMusic, JoinsItsEndToItsStartWithoutAJump) {
    const std::vector<std::int16_t>& s = wave->samples;
    std::vector<int> steps;
    // The jump between neighbouring samples is the yardstick for the seam, where the last sample
    // is followed by the first.
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // With 1000 steps this is the place at index 990. Measuring against it and not against the
    // largest step keeps one stray jump inside the track from excusing a bad seam.
    const auto percentile99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    // Puts the right value at that one place without sorting the millions of steps in full.
    std::nth_element(steps.begin(), percentile99, steps.end());
    // The floor of 1 lets a seam differ by the smallest possible step even in a track whose steps
    // are nearly all zero.
    EXPECT_LE(std::abs(s.front() - s.back()), std::max(*percentile99, 1))
        << "the step from the last sample to the first stands out from the steps inside the track";
}

TEST_P(LoopedMusic, KeepsPlayingThroughTheSeamRatherThanFading) {
    const std::vector<std::int16_t>& s = wave->samples;
    // A tenth of a second, 4410 samples. Each end must keep more than a quarter of the track's
    // overall level, which is about 12 dB below it.
    const std::size_t edge = SampleRate / 10;
    const double overall = RmsOf(s, 0, s.size());
    EXPECT_GT(RmsOf(s, 0, edge), 0.25 * overall) << "the loop fades in at its start";
    EXPECT_GT(RmsOf(s, s.size() - edge, s.size()), 0.25 * overall) << "the loop fades out at its end";
}

// Runs the two seam tests on the music alone; the one-shot sounds fade out and would fail them.
INSTANTIATE_TEST_SUITE_P(Loops, LoopedMusic, ::testing::ValuesIn(Loops), CaseName);

// ---------------------------------------------------------------------------------------------
// The traced-letter scale
// ---------------------------------------------------------------------------------------------

TEST(SoundPitch, EstimatorFindsTheFundamentalOfAKnownHarmonicTone) {
    // Checks the measuring tool before the notes are judged by it. The overtones at two and three
    // times the pitch are strong enough to mislead an estimator that takes any repeat, and such a
    // mistake would miss the 1% tolerance by far.
    for (double hz : {261.6, 523.3, 1046.5}) {
        // A tenth of a second, the same length as the stretch taken from the notes below.
        std::vector<double> tone(SampleRate / 10);
        for (std::size_t i = 0; i < tone.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            tone[i] = std::sin(2 * std::numbers::pi * hz * t) +
                      0.6 * std::sin(4 * std::numbers::pi * hz * t) +
                      0.3 * std::sin(6 * std::numbers::pi * hz * t);
        }
        EXPECT_NEAR(EstimatePitch(tone), hz, hz * 0.01);
    }
}

TEST(SoundPitch, NotesZeroToFiveRiseByAtLeastASemitoneEach) {
    // From zero, the first note only has to have a pitch at all.
    double previous = 0;
    for (int i = 0; i < 6; ++i) {
        std::string problem;
        const std::string name = "note" + std::to_string(i);
        const std::optional<Wave> wave = LoadWave(SoundPath(name), problem);
        ASSERT_TRUE(wave.has_value()) << name << ": " << problem;
        // The opening tenth of a second holds ten periods even at 100 Hz, the lowest pitch the
        // estimator looks for.
        const double pitch = EstimatePitch(Opening(*wave, 0.1));
        // An equal-tempered semitone is a factor of about 1.0595, so 1.05 leaves some room for
        // error in the estimate: after 500 Hz the next note must lie above 525 Hz.
        EXPECT_GT(pitch, previous * 1.05) << name << " at " << pitch << " Hz after " << previous << " Hz";
        previous = pitch;
    }
}

}  // namespace

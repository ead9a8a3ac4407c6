#include "SoundBook.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "MusicLoop.h"
#include "Scale.h"
#include "SeededRandom.h"
#include "Tone.h"

namespace soundgen {
namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] Voices
// ---------------------------------------------------------------------------------------------

const Scale& Pentatonic() {  // C major pentatonic from C5: the six traced-letter notes are its first degrees
    static const Scale scale(72, {0, 2, 4, 7, 9});
    return scale;
}

double Hz(int midi) {
    return Scale::MidiToHz(midi);
}

// Harmonics that fall off in loudness and die sooner the higher they are, slightly stretched
// like a real string, plus a second string tuned a hair sharp for a gentle beat.
Tone Piano(double sustain) {
    static constexpr std::array<double, 8> Gains{1.0, 0.5, 0.3, 0.17, 0.1, 0.06, 0.035, 0.02};
    std::vector<Partial> partials;
    for (std::size_t i = 0; i < Gains.size(); ++i) {
        const double n = static_cast<double>(i + 1);
        partials.push_back({.ratio = n, .gain = Gains[i], .decay = sustain / std::pow(n, 0.8)});
    }
    partials.push_back({.ratio = 1.0016, .gain = 0.3, .decay = sustain * 0.8});
    return Tone({.partials = partials, .stretch = 0.0004, .attack = 0.003, .release = 0.12});
}

const Tone& Glockenspiel() {  // the modes of a free metal bar
    static const Tone voice({.partials = {{1, 1, 1.4}, {2.756, 0.3, 0.45}, {5.404, 0.1, 0.2}, {2, 0.14, 0.9}},
                             .attack = 0.002,
                             .release = 0.08});
    return voice;
}

const Tone& Ping() {  // a small bright bell for sparkles
    static const Tone voice(
        {.partials = {{1, 1, 0.3}, {2.756, 0.18, 0.12}}, .attack = 0.0015, .release = 0.05});
    return voice;
}

const Tone& Glass() {  // a pure glassy tone for the shimmer
    static const Tone voice(
        {.partials = {{1, 1, 0.6}, {2, 0.1, 0.3}, {3.01, 0.04, 0.2}}, .attack = 0.004, .release = 0.12});
    return voice;
}

const Tone& Blip() {  // round and short, for notices
    static const Tone voice(
        {.partials = {{1, 1, 0.6}, {2, 0.12, 0.3}, {3, 0.04, 0.2}}, .attack = 0.004, .release = 0.05});
    return voice;
}

const Tone& Metal() {  // the inharmonic ring of a coin
    static const Tone voice(
        {.partials =
             {{1, 1, 0.35}, {1.49, 0.55, 0.25}, {2.25, 0.35, 0.18}, {2.9, 0.2, 0.12}, {3.7, 0.12, 0.08}},
         .attack = 0.001,
         .release = 0.05});
    return voice;
}

const Tone& Horn() {  // a warm brassy layer under the fanfare chord
    static const Tone voice(
        {.partials = {{1, 1, 3}, {2, 0.5, 2.5}, {3, 0.3, 2}, {4, 0.18, 1.5}, {5, 0.1, 1.2}},
         .attack = 0.04,
         .release = 0.3});
    return voice;
}

// A chord held from at for length: the piano with the horn beneath it.
void MixChord(SampleBuffer& out, std::span<const int> notes, double at, double length, const Tone& piano,
              float pianoGain, float hornGain) {
    for (int midi : notes) {
        out.Mix(piano.Render(Hz(midi), length), at, pianoGain);
        out.Mix(Horn().Render(Hz(midi), length), at, hornGain);
    }
}

struct Run {
    double at;     // the first note's start, seconds
    double step;   // between one note's start and the next
    double until;  // when every note of the run ends
};

// The notes one after another, each sounding until the run ends.
void MixRun(SampleBuffer& out, std::span<const int> notes, const Run& run, const Tone& voice, float gain) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double at = run.at + run.step * static_cast<double>(i);
        out.Mix(voice.Render(Hz(notes[i]), run.until - at), at, gain);
    }
}

Tone BuzzVoice() {  // a band-limited, steeply rolled-off saw: low and soft rather than rasping
    std::vector<Partial> partials;
    for (int n = 1; n <= 9; ++n)
        partials.push_back({.ratio = static_cast<double>(n), .gain = 1 / std::pow(n, 1.8), .decay = 0});
    return Tone({.partials = partials, .attack = 0.012, .release = 0.08, .glide = 0.94});
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Music styles
// ---------------------------------------------------------------------------------------------

MusicStyle MenuStyle() {  // F major, unhurried: Fmaj7 Dm7 Bbmaj7 C, a kalimba-like lead
    return {.tonicMidi = 65,
            .chords = {{0, 2, 4, 6}, {5, 7, 9, 11}, {3, 5, 7, 9}, {4, 6, 8}},
            .beatsPerMinute = 90,
            .bars = 12,
            .seed = 11,
            .melodyVoice = {.partials = {{1, 1, 1.8}, {2, 0.28, 0.7}, {3, 0.1, 0.4}, {4, 0.04, 0.25}},
                            .stretch = 0.0003,
                            .attack = 0.005,
                            .release = 0.2}};
}

MusicStyle PlayStyle() {  // D major, lighter and moving: D A Bm G over an arpeggio, a marimba-like lead
    return {.tonicMidi = 62,
            .chords = {{0, 2, 4}, {4, 6, 8}, {5, 7, 9}, {3, 5, 7}},
            .beatsPerMinute = 120,
            .bars = 16,
            .seed = 23,
            .melodyVoice = {.partials = {{1, 1, 1.0}, {3.93, 0.2, 0.18}, {2, 0.08, 0.4}},
                            .attack = 0.003,
                            .release = 0.2},
            .arpeggio = true};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] The book
// ---------------------------------------------------------------------------------------------

SoundBook::SoundBook() {
    for (int i = 0; i < 6; ++i) entries["note" + std::to_string(i)] = {[i] { return Note(i); }, false};
    entries["word_chime"] = {WordChime, false};
    entries["buzz"] = {Buzz, false};
    entries["coin"] = {Coin, false};
    entries["coin_burst"] = {CoinBurst, false};
    entries["coins_added"] = {CoinsAdded, false};
    entries["click"] = {Click, false};
    entries["fanfare"] = {Fanfare, false};
    entries["chapter_fanfare"] = {ChapterFanfare, false};
    entries["wheel_tick"] = {WheelTick, false};
    entries["already_found"] = {AlreadyFound, false};
    entries["extra_word"] = {ExtraWord, false};
    entries["shuffle"] = {Shuffle, false};
    entries["denied"] = {Denied, false};
    entries["music_menu"] = {MenuMusic, true};
    entries["music_play"] = {PlayMusic, true};
}

bool SoundBook::Has(const std::string& name) const {
    return entries.contains(name);
}

SampleBuffer SoundBook::Render(const std::string& name) const {
    const Entry& entry = entries.at(name);
    SampleBuffer sound = entry.build();
    sound.RemoveDc();
    if (!entry.loops) sound.FadeEdges(0.001, 0.004);  // the DC shift must not leave a step at either end
    sound.NormalizePeak(entry.loops ? MusicPeakDbfs : PeakDbfs);
    return sound;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] One-shot sounds
// ---------------------------------------------------------------------------------------------

SampleBuffer SoundBook::Note(int index) {
    return Piano(1.6).Render(Pentatonic().Frequency(index), 0.6);
}

SampleBuffer SoundBook::WordChime() {  // G5 then D6, a glockenspiel over a soft piano
    SampleBuffer out;
    out.Mix(Glockenspiel().Render(Hz(79), 0.8), 0);
    out.Mix(Glockenspiel().Render(Hz(86), 0.9), 0.11);
    out.Mix(Piano(1.2).Render(Hz(79), 0.6), 0, 0.35f);
    out.Mix(Piano(1.2).Render(Hz(86), 0.7), 0.11, 0.35f);
    return out;
}

SampleBuffer SoundBook::Buzz() {  // two low voices a little apart, beating slowly
    const Tone voice = BuzzVoice();
    SampleBuffer out = voice.Render(98, 0.25);
    out.Mix(voice.Render(92.5, 0.25), 0, 0.8f);
    return out;
}

SampleBuffer SoundBook::Coin() {  // two quick strikes, the second a fourth higher
    SampleBuffer out;
    out.Mix(Metal().Render(Hz(95), 0.35), 0);
    out.Mix(Strike(0.012, 1), 0, 0.12f);
    out.Mix(Metal().Render(Hz(100), 0.4), 0.075, 0.85f);
    return out;
}

SampleBuffer SoundBook::CoinBurst() {  // eight high pings on the pentatonic, fading as they scatter
    SeededRandom random(7);
    SampleBuffer out;
    for (int i = 0; i < 8; ++i) {
        const int degree = 10 + random.Below(5);
        out.Mix(Ping().Render(Pentatonic().Frequency(degree), 0.3), i * 0.055 + random.Range(0, 0.015),
                1.0f - 0.07f * static_cast<float>(i));
    }
    return out;
}

SampleBuffer SoundBook::CoinsAdded() {  // C6 E6 G6 C7
    static constexpr std::array<int, 4> Degrees{5, 7, 8, 10};
    SampleBuffer out;
    for (std::size_t i = 0; i < Degrees.size(); ++i) {
        const double length = i + 1 == Degrees.size() ? 0.7 : 0.45;
        out.Mix(Glockenspiel().Render(Pentatonic().Frequency(Degrees[i]), length),
                0.07 * static_cast<double>(i), 0.8f + 0.05f * static_cast<float>(i));
    }
    return out;
}

SampleBuffer SoundBook::Click() {  // a rounded tock that drops in pitch
    static const Tone voice(
        {.partials = {{1, 1, 0.05}, {2.1, 0.25, 0.025}}, .attack = 0.0008, .release = 0.008, .glide = 0.7});
    return voice.Render(1000, 0.06);
}

SampleBuffer SoundBook::Fanfare() {  // G4 C5 E5 G5 rising into a full C major chord
    static constexpr std::array<int, 4> Arpeggio{67, 72, 76, 79};
    static constexpr std::array<int, 6> Chord{48, 60, 72, 76, 79, 84};
    constexpr double Length = 1.5;
    constexpr double ChordAt = 0.4;
    const Tone piano = Piano(2.5);
    SampleBuffer out(Length);
    for (std::size_t i = 0; i < Arpeggio.size(); ++i) {
        const double at = 0.09 * static_cast<double>(i);
        out.Mix(piano.Render(Hz(Arpeggio[i]), ChordAt + 0.3 - at), at, 0.8f);
    }
    MixChord(out, Chord, ChordAt, Length - ChordAt, piano, 0.55f, 0.12f);
    out.Mix(Glockenspiel().Render(Hz(88), Length - ChordAt), ChordAt, 0.35f);
    out.Mix(Glockenspiel().Render(Hz(91), Length - ChordAt - 0.08), ChordAt + 0.08, 0.25f);
    return out;
}

// A cleared chapter's: two rising calls answered by a held C major chord an octave wider than
// the level's, horns forward and bells on top, so it reads as the bigger moment.
SampleBuffer SoundBook::ChapterFanfare() {
    static constexpr std::array<int, 3> Call{67, 72, 76};
    static constexpr std::array<int, 4> Answer{72, 76, 79, 84};
    static constexpr std::array<int, 7> Chord{36, 48, 60, 64, 67, 72, 76};
    constexpr double Length = 2.4;
    constexpr double AnswerAt = 0.42;
    constexpr double ChordAt = 0.9;
    const Tone piano = Piano(3);
    SampleBuffer out(Length);
    MixRun(out, Call, {.at = 0, .step = 0.1, .until = 0.5}, Horn(), 0.45f);
    MixRun(out, Call, {.at = 0, .step = 0.1, .until = 0.5}, piano, 0.5f);
    MixRun(out, Answer, {.at = AnswerAt, .step = 0.09, .until = ChordAt + 0.2}, Horn(), 0.4f);
    MixRun(out, Answer, {.at = AnswerAt, .step = 0.09, .until = ChordAt + 0.2}, piano, 0.6f);
    MixChord(out, Chord, ChordAt, Length - ChordAt, piano, 0.45f, 0.2f);
    for (int i = 0; i < 3; ++i) {
        const double at = ChordAt + 0.12 * i;
        out.Mix(Glockenspiel().Render(Hz(88 + 3 * i), Length - at), at, 0.3f);
    }
    return out;
}

SampleBuffer SoundBook::WheelTick() {
    static const Tone voice(
        {.partials = {{1, 1, 0.02}, {1.8, 0.35, 0.012}}, .attack = 0.0015, .release = 0.004, .glide = 0.85});
    SampleBuffer out = voice.Render(2600, 0.035);
    out.Mix(Strike(0.01, 2), 0, 0.2f);
    return out;
}

SampleBuffer SoundBook::AlreadyFound() {  // A5 down to E5
    SampleBuffer out;
    out.Mix(Blip().Render(Hz(81), 0.16), 0);
    out.Mix(Blip().Render(Hz(76), 0.2), 0.12);
    return out;
}

SampleBuffer SoundBook::Denied() {  // two low, muted knocks: not enough coins
    SampleBuffer out;
    out.Mix(Blip().Render(Hz(57), 0.09), 0, 0.9f);
    out.Mix(Blip().Render(Hz(52), 0.12), 0.085);
    return out;
}

SampleBuffer SoundBook::ExtraWord() {  // a glassy run up the pentatonic over a soft swell
    static const Tone swell(
        {.partials = {{1, 1, 0}, {1.004, 0.6, 0}, {2, 0.1, 0}}, .attack = 0.3, .release = 0.5});
    SeededRandom random(5);
    SampleBuffer out(0.95);
    out.Mix(swell.Render(Hz(84), 0.9), 0, 0.2f);
    out.Mix(swell.Render(Hz(91), 0.9), 0, 0.14f);
    constexpr int Pings = 10;
    for (int i = 0; i < Pings; ++i) {
        const double rise = std::sin(std::numbers::pi * (i + 0.5) / Pings);  // swells in, then fades
        out.Mix(Glass().Render(Pentatonic().Frequency(6 + i), 0.45), 0.04 * i + random.Range(0, 0.01),
                static_cast<float>(0.35 + 0.5 * rise));
    }
    return out;
}

SampleBuffer SoundBook::Shuffle() {  // a quick riffle of soft wooden ticks, rising, over a brushed swish
    static const Tone tick(
        {.partials = {{1, 1, 0.03}, {2.3, 0.3, 0.015}}, .attack = 0.0008, .release = 0.006, .glide = 0.8});
    constexpr int Ticks = 6;
    SampleBuffer out(0.36);
    out.Mix(Strike(0.3, 9), 0, 0.3f);
    for (int i = 0; i < Ticks; ++i)
        out.Mix(tick.Render(700 * std::pow(1.12, i), 0.045), 0.045 * i, 0.55f + 0.07f * static_cast<float>(i));
    return out;
}

SampleBuffer SoundBook::MenuMusic() {
    return MusicLoop(MenuStyle()).Render();
}

SampleBuffer SoundBook::PlayMusic() {
    return MusicLoop(PlayStyle()).Render();
}

SampleBuffer SoundBook::Strike(double seconds,
                               std::uint64_t seed) {  // differenced white noise: only the highs
    SeededRandom random(seed);
    SampleBuffer out(seconds);
    const double fall = std::exp(-6.9 / (seconds * SampleBuffer::SampleRate));
    double level = 1;
    double previous = 0;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double noise = random.Range(-1, 1);
        out[i] = static_cast<float>(level * (noise - previous) * 0.5);
        previous = noise;
        level *= fall;
    }
    out.FadeEdges(0.0015, 0.002);
    return out;
}

}  // namespace soundgen

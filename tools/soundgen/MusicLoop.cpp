/*
 * Builds a loop by adding notes one at a time into a single buffer of the exact loop length.
 * Render creates that buffer and hands it to the pad, bass, optional arpeggio and melody passes.
 * Each pass walks the bars, looks up the bar's chord and mixes with wrap-around, so late tails
 * land on the opening bars. The accompaniment folds MIDI notes into a register with InRange, while
 * the melody thinks in scale degrees and carries its position from bar to bar.
 */
#include "MusicLoop.h"

#include <algorithm>
#include <array>
#include <utility>

#include "SeededRandom.h"

namespace soundgen {
namespace {

constexpr int BeatsPerBar = 4;
// Shared by the pad's fade-out and its note length, so the fade begins at the bar line and
// overlaps the next pad's attack.
constexpr double PadRelease = 1.0;

const Tone& PadVoice() {  // three slightly detuned copies beat slowly against each other
    static const Tone voice{ToneShape{
        .partials =
            {{1, 1, 9}, {1.0035, 0.7, 9}, {0.9965, 0.7, 9}, {2, 0.2, 5}, {2.004, 0.14, 5}, {3, 0.05, 3}},
        .attack = 0.6,
        .release = PadRelease}};
    return voice;
}

const Tone& BassVoice() {
    static const Tone voice{
        ToneShape{.partials = {{1, 1, 5}, {2, 0.22, 2}, {3, 0.05, 1}}, .attack = 0.02, .release = 0.3}};
    return voice;
}

const Tone& ArpeggioVoice() {
    static const Tone voice{
        ToneShape{.partials = {{1, 1, 0.9}, {2, 0.12, 0.4}}, .attack = 0.006, .release = 0.15}};
    return voice;
}

// Rhythms of a melody bar as eighth-note onsets; slots 0 and 4 are the strong beats.
const std::array<std::vector<int>, 6> MelodyRhythms{
    {{0, 3, 4, 6}, {0, 2, 4}, {0, 4, 5, 6}, {0, 3, 6}, {0, 2, 3, 4, 6}, {0, 4, 6}}};
const std::vector<int> PhraseEndRhythm{0, 6};  // a long note, then a pickup into the next phrase

constexpr double MelodyRing = 1.8;  // seconds each plucked note is left to ring
constexpr double EchoBeats = 0.75;  // a dotted eighth
constexpr std::array<float, 2> EchoGains{0.28f, 0.1f};

}  // namespace

// The parameter is already moved from when scale is built, hence this->style; style must stay
// declared before scale.
MusicLoop::MusicLoop(MusicStyle style)
    : style(std::move(style)), scale(this->style.tonicMidi, this->style.scaleSteps) {}

SampleBuffer MusicLoop::Render() const {
    SampleBuffer out(BarStart(style.bars));
    AddPads(out);
    AddBass(out);
    if (style.arpeggio) AddArpeggio(out);
    AddMelody(out);
    return out;
}

double MusicLoop::Beat() const {
    return 60.0 / style.beatsPerMinute;
}

double MusicLoop::BarStart(int bar) const {
    return bar * BeatsPerBar * Beat();
}

// Chords repeat when there are more bars than chords: with four chords, bar 5 takes chord 1. The
// list must not be empty, since its size is the divisor.
const std::vector<int>& MusicLoop::ChordAt(int bar) const {
    return style.chords[static_cast<std::size_t>(bar) % style.chords.size()];
}

int MusicLoop::InRange(int midi, int low) const {
    // The second modulo handles notes below low, where % gives a negative result: midi 64 with low
    // 65 gives -1, then 11, so 76.
    const int offset = ((midi - low) % 12 + 12) % 12;
    return low + offset;
}

void MusicLoop::AddPads(SampleBuffer& out) const {
    const double length = BeatsPerBar * Beat() + PadRelease;
    for (int bar = 0; bar < style.bars; ++bar)
        for (int degree : ChordAt(bar)) {
            // Folding every chord tone into the octave from tonic - 7 keeps successive chords
            // close together instead of leaping with their roots.
            const int midi = InRange(scale.Midi(degree), style.tonicMidi - 7);
            out.MixWrapped(PadVoice().Render(Scale::MidiToHz(midi), length), BarStart(bar), 0.11f);
        }
}

void MusicLoop::AddBass(SampleBuffer& out) const {
    // Two beats plus the voice's 0.3 s release, so each note fades under the one that follows.
    const double length = 2 * Beat() + 0.3;
    for (int bar = 0; bar < style.bars; ++bar) {
        const int midi = InRange(scale.Midi(ChordAt(bar).front()), style.tonicMidi - 26);
        const SampleBuffer note = BassVoice().Render(Scale::MidiToHz(midi), length);
        out.MixWrapped(note, BarStart(bar), 0.3f);
        out.MixWrapped(note, BarStart(bar) + 2 * Beat(), 0.18f);
    }
}

void MusicLoop::AddArpeggio(SampleBuffer& out) const {
    constexpr std::array<int, 8> Pattern{0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < style.bars; ++bar) {
        const std::vector<int>& chord = ChordAt(bar);
        const int root = InRange(scale.Midi(chord[0]), style.tonicMidi);
        // Stacks the chord upwards from its root, so it needs at least three degrees; a fourth is
        // ignored. With tonic 62 in major, chord {4, 6, 8} gives 69, 73, 76 and 81.
        const std::array<int, 4> notes{root, InRange(scale.Midi(chord[1]), root),
                                       InRange(scale.Midi(chord[2]), root), root + 12};
        for (std::size_t slot = 0; slot < Pattern.size(); ++slot) {
            const float gain = slot % 4 == 0 ? 0.09f : 0.065f;
            out.MixWrapped(ArpeggioVoice().Render(Scale::MidiToHz(notes[Pattern[slot]]), 1.0),
                           BarStart(bar) + 0.5 * Beat() * static_cast<double>(slot), gain);
        }
    }
}

// Chord tones on the strong beats, small steps over the scale (passing over the skipped
// degrees) in between, kept within a comfortable octave; each fourth bar ends the phrase on a long note and a
// pickup.
void MusicLoop::AddMelody(SampleBuffer& out) const {
    // All choices come from this one generator in order, so adding or removing a draw changes
    // every later note for the same seed.
    SeededRandom random(style.seed);
    const Tone pluck(style.melodyVoice);
    // Bounds in scale degrees: a seven-note scale gives 5 to 14, starting from 9.
    const int low = scale.Size() - 2;
    const int high = scale.Size() + 7;
    int degree = scale.Size() + 2;
    for (int bar = 0; bar < style.bars; ++bar) {
        const std::vector<int>& rhythm =
            bar % 4 == 3 ? PhraseEndRhythm
                         : MelodyRhythms[static_cast<std::size_t>(random.Below(MelodyRhythms.size()))];
        for (int onset : rhythm) {
            const bool strong = onset % 4 == 0;
            if (strong) {
                // Drifts by -1, 0 or 1 before snapping to the chord; the clamp limits where the
                // search starts.
                degree = NearestChordTone(std::clamp(degree + random.Below(3) - 1, low, high), ChordAt(bar));
            } else {
                static constexpr std::array<int, 6> Steps{-2, -1, -1, 1, 1, 2};
                int step = Steps[static_cast<std::size_t>(random.Below(Steps.size()))];
                // Turns back at the edge: from 13 with high 14, a step of 2 becomes -2.
                if (degree + step > high || degree + step < low) step = -step;
                degree = StepAvoidingSkips(degree, step);
            }
            const float velocity = strong ? 0.5f : static_cast<float>(random.Range(0.32, 0.42));
            const SampleBuffer note = pluck.Render(scale.Frequency(degree), MelodyRing);
            const double at = BarStart(bar) + 0.5 * Beat() * onset;
            out.MixWrapped(note, at, velocity);
            for (std::size_t echo = 0; echo < EchoGains.size(); ++echo)
                out.MixWrapped(note, at + EchoBeats * Beat() * static_cast<double>(echo + 1),
                               velocity * EchoGains[echo]);
        }
    }
}

// Searches outwards, trying the lower side first, so ties go down: degree 8 with chord {0, 2, 4}
// in a seven-note scale gives 7, not 9. The chord must not be empty, or the search never ends.
int MusicLoop::NearestChordTone(int degree, const std::vector<int>& chord) const {
    for (int distance = 0;; ++distance)
        for (int candidate : {degree - distance, degree + distance})
            if (IsChordTone(candidate, chord)) return candidate;
}

int MusicLoop::StepAvoidingSkips(int degree, int step) const {
    const int direction = step > 0 ? 1 : -1;
    for (int moved = 0; moved != step; moved += direction) {
        degree += direction;
        const int inOctave = (degree % scale.Size() + scale.Size()) % scale.Size();
        // A skipped degree doesn't count as a move: with skips 3 and 6, one step up from 9 passes
        // 10 and lands on 11. Only one degree is passed at a time, so skips are expected not to be
        // neighbours.
        if (std::ranges::find(style.melodySkips, inOctave) != style.melodySkips.end()) degree += direction;
    }
    return degree;
}

bool MusicLoop::IsChordTone(int degree, const std::vector<int>& chord) const {
    const int size = scale.Size();
    // Compares modulo the octave, so a chord written with degree 11 also accepts 4 in a seven-note
    // scale.
    return std::ranges::any_of(chord, [&](int tone) { return ((degree - tone) % size + size) % size == 0; });
}

}  // namespace soundgen

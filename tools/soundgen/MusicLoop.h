#pragma once
// A calm music loop: sustained pad chords, a soft bass, an optional arpeggio and a plucked
// melody with echoes. Every note that rings past the end is wrapped round to the start, so the
// loop is continuous when it repeats.
#include <cstdint>
#include <vector>

#include "SampleBuffer.h"
#include "Scale.h"
#include "Tone.h"

namespace soundgen {

struct MusicStyle {
    int tonicMidi = 65;                                 // the key's tonic, in the pad register
    std::vector<int> scaleSteps{0, 2, 4, 5, 7, 9, 11};  // the key's scale, semitones above the tonic
    std::vector<int> melodySkips{3, 6};                 // degrees the melody passes over between strong beats
    std::vector<std::vector<int>> chords{{0, 2, 4}};    // a chord a bar, as scale degrees, repeating
    double beatsPerMinute = 90;
    int bars = 12;           // of four beats each
    std::uint64_t seed = 1;  // the melody's choices
    ToneShape melodyVoice;   // the plucked lead
    bool arpeggio = false;   // soft eighth-note chord tones under the melody
};

class MusicLoop {
public:
    explicit MusicLoop(MusicStyle style);
    SampleBuffer Render() const;  // exactly bars * 4 beats long

private:
    double Beat() const;  // seconds a beat
    double BarStart(int bar) const;
    const std::vector<int>& ChordAt(int bar) const;
    int InRange(int midi, int low) const;  // the same pitch class in [low, low + 12)
    void AddPads(SampleBuffer& out) const;
    void AddBass(SampleBuffer& out) const;
    void AddArpeggio(SampleBuffer& out) const;
    void AddMelody(SampleBuffer& out) const;
    int NearestChordTone(int degree, const std::vector<int>& chord) const;
    int StepAvoidingSkips(int degree, int step) const;
    bool IsChordTone(int degree, const std::vector<int>& chord) const;

    MusicStyle style;
    Scale scale;
};

}  // namespace soundgen

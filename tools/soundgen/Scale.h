#pragma once
// A musical scale on a tonic: maps scale degrees to MIDI notes and notes to frequencies.
#include <vector>

namespace soundgen {

class Scale {
public:
    Scale(int tonicMidi,
          std::vector<int> steps);  // steps: semitones above the tonic within one octave, ascending from 0
    int Midi(int degree) const;  // degree 0 is the tonic; degrees past the octave (or below 0) change octave
    double Frequency(int degree) const;   // the degree's frequency in hertz
    int Size() const;                     // degrees per octave
    static double MidiToHz(double midi);  // equal temperament, A4 (69) = 440 Hz

private:
    int tonicMidi;
    std::vector<int> steps;
};

}  // namespace soundgen

#pragma once
// A musical scale on a tonic: maps scale degrees to MIDI notes and notes to frequencies.
#include <vector>

namespace soundgen {

class Scale {
public:
    // steps: the semitones above the tonic within one octave, ascending from 0.
    Scale(int tonicMidi, std::vector<int> steps);
    // Degree 0 is the tonic; degrees past the octave, or below 0, move to the next octave up or down.
    int Midi(int degree) const;
    double Frequency(int degree) const;   // the degree's frequency in hertz
    int Size() const;                     // degrees per octave
    static double MidiToHz(double midi);  // equal temperament, A4 (69) = 440 Hz

private:
    int tonicMidi;
    std::vector<int> steps;
};

}  // namespace soundgen

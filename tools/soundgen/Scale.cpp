/*
 * Turns scale degrees into MIDI notes and hertz, repeating the steps every octave.
 */
#include "Scale.h"

#include <cmath>
#include <utility>

namespace soundgen {

Scale::Scale(int tonicMidi, std::vector<int> steps) : tonicMidi(tonicMidi), steps(std::move(steps)) {}

int Scale::Midi(int degree) const {
    const int size = Size();
    // Division must round down below zero: with seven steps, degree -1 gives octave -1 and index
    // 6, the top step.
    const int octave = degree >= 0 ? degree / size : -((size - 1 - degree) / size);
    return tonicMidi + 12 * octave + steps[degree - octave * size];
}

double Scale::Frequency(int degree) const {
    return MidiToHz(Midi(degree));
}

int Scale::Size() const {
    return static_cast<int>(steps.size());
}

double Scale::MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace soundgen

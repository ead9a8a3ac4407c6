#pragma once
// The player's comfort settings, kept in the store under their own keys so each lasts across
// runs: a colour-safe palette, larger letters and reduced motion. (Music and sound are the
// scene controller's switches, analytics consent belongs to the analytics services.)
#include <string_view>

namespace shared {

class GameSettings {
public:
    enum class Choice { ColourSafePalette, LargeLetters, ReducedMotion };

    static constexpr float kLargeLetterScale = 1.25f;  // the puzzle's letters with larger letters on
    static constexpr float kReducedFlightScale = 0.5f; // flights take half their time under reduced motion

    static bool Get(Choice choice);              // whether the choice is on (off when never set)
    static void Set(Choice choice, bool on);     // stores the choice and applies it at once
    static void Toggle(Choice choice) { Set(choice, !Get(choice)); }
    static std::string_view Key(Choice choice);  // the store key of the choice

    static bool ColourSafe() { return Get(Choice::ColourSafePalette); }
    static float LetterScale() { return Get(Choice::LargeLetters) ? kLargeLetterScale : 1.0f; }
    static float FlightScale() { return Get(Choice::ReducedMotion) ? kReducedFlightScale : 1.0f; }
    static void Apply();  // hands the stored motion and letter choices to the engine's motions and labels
};

}  // namespace shared

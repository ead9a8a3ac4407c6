/*
 * Stores each choice as 0 or 1 under its own key and passes the motion and letter choices on to
 * the engine, while the palette choice is only stored for readers to ask for.
 */
#include "shared/GameSettings.h"

#include "engine/MotionSettings.h"
#include "engine/PlayerPrefs.h"
#include "engine/ReadingSettings.h"
#include "shared/PrefsKeys.h"

namespace shared {

namespace Keys = MyFunctions::PrefsKeys;

std::string_view GameSettings::Key(Choice choice) {
    switch (choice) {
        case Choice::ColourSafePalette: return Keys::ColourSafePalette;
        case Choice::LargeLetters: return Keys::LargeLetters;
        case Choice::ReducedMotion: return Keys::ReducedMotion;
    }
    return {};
}

bool GameSettings::Get(Choice choice) { return engine::PlayerPrefs::GetInt(Key(choice), 0) == 1; }

void GameSettings::Set(Choice choice, bool on) {
    engine::PlayerPrefs::SetInt(Key(choice), on ? 1 : 0);
    // Has to follow the write, because Apply reads the choices back from the store.
    Apply();
}

void GameSettings::Apply() {
    engine::MotionSettings::SetReduced(Get(Choice::ReducedMotion));
    engine::ReadingSettings::SetTextScale(LetterScale());
}

}  // namespace shared

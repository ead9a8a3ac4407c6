#pragma once
// Keeps the play scene's live puzzle in the look the settings ask for (on the controller's object):
// the colour-safe palette on the grid cells and accepted tiles, larger letters on the wheel, the
// grid and the preview row. New tiles and cells are made in the current look by the scene's
// templates; this re-applies it to everything live when a setting changes.
#include <cstddef>

#include "engine/Behaviour.h"
#include "play/PuzzleLook.h"

namespace play {

class GameController;

class AccessibilityLook : public engine::Behaviour {
public:
    // --- scene content ---
    PuzzleLook standard, colourSafe;
    float wheelLetterSize = 0.8f, cellLetterSize = 0.62f, previewLetterSize = 0.66f;  // at the standard scale

    static const PuzzleLook& Current(const PuzzleLook& standard, const PuzzleLook& colourSafe);  // by the setting

    void Start() override;
    void LateUpdate() override;  // re-applies the look when a setting has changed since the last frame

    void ApplyToLiveObjects();

private:
    int AppliedState() const;
    GameController* game = nullptr;
    int applied = -1;
};

}  // namespace play

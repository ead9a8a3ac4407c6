#pragma once
// The colours that tell the puzzle's states apart: hidden and shown grid cells, and the mark of an
// accepted word. The scene holds a standard set and a colour-safe one, whose states differ in
// lightness and shape rather than in red and green.
#include "engine/Color.h"

namespace play {

struct PuzzleLook {
    engine::Color cellHidden;   // a grid cell whose letter is still hidden
    engine::Color cellShown;    // a grid cell showing its letter
    engine::Color accepted;     // the preview tiles of an accepted word
    bool acceptedMark = false;  // a tick on the accepted tiles, so acceptance reads without colour
};

}  // namespace play

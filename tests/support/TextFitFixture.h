#pragma once
// The real scenes on the real assets at one screen shape, and the check that every active label's
// text fits its rect as the SDL renderer fits and draws it offscreen (the real font). Screens built
// later extend it: open a moment, then ExpectLabelsFit.
#include <string>

#include <glm/glm.hpp>

#include "support/PlayFixture.h"

struct ScreenShape {
    const char* name;
    glm::ivec2 size;
};

class TextFitFixture : public PlayFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    TextFitFixture();
    ~TextFitFixture() override;

    void ShowScene(const std::string& name);  // loads it and lets its first moves settle
    // Activates every inactive object of the scene (closed dialogues, hidden notices, empty
    // slots) without running a frame, so each label is laid out with the text it was built with.
    void ShowEveryHiddenPart();
    void ExpectLabelsFit(const std::string& moment);  // every active label, at its fitted size
    // Presses the button, lets what it opens settle for frames, and checks its labels.
    void PressAndExpectLabelsFit(const std::string& button, int frames, const std::string& moment);
};

void PrintTo(const ScreenShape& shape, std::ostream* out);

#pragma once
// Keeps the banners along the top of the screen below a panel at the top edge (the play screen's
// top bar), so a banner shown over a dialogue never covers the bar. The banners go back to the
// edge when the panel's scene goes.
#include "engine/Behaviour.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace shell {

class BannerClearance : public engine::Behaviour {
public:
    engine::RectTransform* panel = nullptr;  // anchored and pivoted at its canvas's top edge
    engine::Canvas* canvas = nullptr;        // the panel's canvas, for canvas units to pixels

    void LateUpdate() override;  // before the frame's layout: the panel moves on a tall screen
    void OnDestroy() override;

private:
    float kept = -1;  // the pixels last handed to the adapter: a settled bar hands nothing more
};

}  // namespace shell

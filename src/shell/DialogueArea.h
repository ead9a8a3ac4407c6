#pragma once
// Keeps a dialogue's panel (its card and whatever else it holds) wholly on screen below the
// space the top banners may take in the scene, with a margin: the panel is centred in that area
// and scaled down uniformly when its card is taller or wider than the area, while its scrim still
// covers the whole screen. The scale sits on the panel, so the card's own open and close clips
// compose with it. Checked every frame and refitted when the screen, the banners' space or the
// card's size changed, so a resize or a banner arriving is followed.
#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace shell {

class DialogueArea : public engine::Behaviour {
public:
    // Canvas units around the area, more than the open clip's overshoot of the tallest and widest
    // cards; narrower at the sides, where a tall phone leaves little room beside a card.
    static constexpr glm::vec2 kMargin{24, 48};

    engine::RectTransform* panel = nullptr;  // stretched over its parent, which covers the canvas
    engine::RectTransform* card = nullptr;   // centred on the panel
    engine::RectTransform* scrim = nullptr;  // stretched over the panel; kept over the whole screen
    engine::Canvas* canvas = nullptr;        // the panel's canvas

    void OnEnable() override;    // a dialogue opening shows fitted in its first frame
    void LateUpdate() override;  // before the frame's layout

private:
    void Fit();
    float TopSpace() const;  // canvas units along the top kept for the banners

    glm::vec3 fittedFor{-1};  // the screen's width and height and the banners' space last fitted for
    glm::vec2 fittedCard{-1};
};

}  // namespace shell

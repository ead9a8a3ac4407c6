#pragma once
// An interface picture or shape filling its object's rect, tinted by its colour.
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Texture2D.h"

namespace engine {

class Image : public Graphic {
public:
    static constexpr unsigned kKind = kImage;
    using KindOwner = Image;
    Image() { kinds |= kKind; raycastTarget = true; }
    std::string picture;          // art kit name ("coin"); empty draws the shape
    std::shared_ptr<const Texture2D> texture;  // a picture made at run time (a screenshot); drawn before picture
    Shape shape = Shape::Rect;
    float cornerRadius = 0;       // canvas units, for RoundedRect
    bool preserveAspect = false;  // fits the picture inside the rect without stretching
    float fillAmount = 1;         // 0..1 of the rect drawn from the left (progress bars)
    // Canvas units: above 0, the picture is drawn in nine pieces, its outer thirds as a border
    // this wide (corners kept, edges stretched along) and its middle third stretched both ways,
    // so one square picture makes a panel of any size with the same corners.
    float sliceBorder = 0;
    // A flat translucent cover of the whole screen under a dialogue: the renderer may keep what
    // lies beneath it, dimmed, as one picture while it shows (what lies beneath then holds still,
    // but for a fade, a change of picture or text, or an item that comes or goes).
    bool veil = false;
};

}  // namespace engine

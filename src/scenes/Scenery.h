#pragma once
// The landscape behind play: each band of chapters has its own scene (hills, sea, forest, city,
// desert, mountains, night), drawn as layered art-kit pictures in the chapter's own colours:
// a far layer lighter than the sky's foot, a near layer deeper, and a sky layer of clouds, sun
// or stars, each drifting slowly. The layers stay low and faint behind the grid, so the letters
// and cells keep their contrast.
#include <array>
#include <string>
#include <string_view>

#include "scenes/Palette.h"

namespace engine {
class GameObject;
}

namespace scenes {

class Scenery {
public:
    static constexpr int ChaptersPerBand = 10;
    static constexpr std::array<std::string_view, 7> Bands{"hills", "sea", "forest", "city", "desert", "mountains",
                                                           "night"};

    static std::string_view Band(int chapter);         // the band's name (1-based chapter; any number is accepted)
    static Palette::Gradient Sky(int chapter);         // the background: the chapter's gradient, deepened at night
    static std::string CardArt(int chapter);           // the band's scenic card for the chapter map
    static std::string BandTitle(int chapter);  // the band's name as the map's strip shows it: "Forest"
    static engine::Color LayerColor(int chapter, std::string_view layer);  // the tint of "sky", "far" or "near"
    // The layers, behind everything else of the play scene and wholly below world y ceiling
    // (the top bar's lower edge: its pills are see-through, so nothing drawn may lie under them).
    static engine::GameObject* Build(int chapter, float ceiling);  // the root, "Scenery"
    // The same with a few motes rising through it, for the splash and the menu (still under
    // reduced motion: the layers stay home and no mote is emitted).
    static void BuildWithMotes(int chapter, float ceiling);
};

}  // namespace scenes

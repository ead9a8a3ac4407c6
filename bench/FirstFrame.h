#pragma once
// What a scene's first frame shows, gathered from the real scene (laid out on the headless
// backend at the screen's size), as the item list tools/barewindow/bare_frame draws: one line each,
// in draw order, in screen pixels (x right, y down) with the colour already faded by its groups.
//   clear R G B                          the main camera's background
//   gradient X Y W H R G B A R G B A     top and bottom colours
//   picture X Y W H R G B A FILE         an SVG of the art kit at the size it is shown
//   shape X Y W H R G B A                a shape, a line's box or a live particle's box
//   label X Y PIXELS R G B A TEXT        a text label at its font's pixel size
#include <string>

#include <glm/glm.hpp>

struct FirstFrame {
    int pictures = 0, shapes = 0, labels = 0;
    std::string items;  // the lines above

    static FirstFrame Of(const std::string& scene, glm::ivec2 screen = {1080, 1920});
};

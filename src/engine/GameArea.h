#pragma once
// Where the game stands in a window: the largest part of it within the aspects the game is laid
// out for, centred, with bars beside it (a window too wide) or above and below it (too tall).
// Both backends fit by this one rule, so an offscreen window looks as a real one does.
#include <glm/glm.hpp>

namespace engine {

struct GameArea {
    static constexpr float kMinAspect = 0.45f;  // width / height the game is laid out for (9:20 ...
    static constexpr float kMaxAspect = 0.75f;  // ... to 3:4)

    glm::ivec2 window{0};  // the whole window, pixels
    glm::ivec2 origin{0};  // the game's top-left corner in the window
    glm::ivec2 size{0};    // the game's part: the engine's screen

    // The fitted part of a window of that many pixels; the whole window within the aspects.
    static GameArea Fit(glm::ivec2 window, float minAspect = kMinAspect, float maxAspect = kMaxAspect);
    static GameArea Whole(glm::ivec2 screen);  // a screen that is its own window: no bars
    bool HasBars() const { return size != window; }
    bool operator==(const GameArea&) const = default;
};

}  // namespace engine

#pragma once
// A cheap fingerprint of how a laid-out frame looks, so that a frame that would draw exactly what
// the last presented one drew can skip drawing. It covers everything the renderers read: each
// item's graphic, matrix, rect, opacity and clip, what its kind draws (colour, picture, texture,
// shape, fill, slices, text with its size and fit, line points, live particles), the press look
// and disabled fading of the button above it, the camera's colour and the window around the
// screen. A new field a renderer reads must be added here, or its change is never seen.
#include <cstdint>
#include <vector>

#include "engine/DrawList.h"
#include "engine/GameArea.h"

namespace engine {

class Camera;

class FrameLook {
public:
    static std::uint64_t Of(const std::vector<DrawItem>& items, const Camera* camera, const GameArea& area);
};

}  // namespace engine

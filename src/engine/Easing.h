#pragma once
// Easing curves: map a tween's progress 0..1 to its eased progress.

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InBack, OutBack, OutElastic };

class Easing {
public:
    static float Evaluate(Ease ease, float t);  // t clamped to 0..1; ends at exactly 0 and 1
};

}  // namespace engine

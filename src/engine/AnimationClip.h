#pragma once
// A small property clip of an animation controller, defined by scene content.
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnimationTrack {
    enum class Property { Scale, ScaleX, ScaleY, Alpha, OffsetX, OffsetY, EulerZ, Active };
    std::string path;  // child path from the animated object ("a/b"); empty for the object itself
    Property property = Property::Scale;
    std::vector<std::pair<float, float>> keys;  // (time in seconds, value), in time order

    float Sample(float time) const;  // linear between keys, held before the first and after the last
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; the clip ends (or loops) here
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

}  // namespace engine

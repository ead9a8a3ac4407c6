#pragma once
// The counter label of one video offer: "x" and the videos still to watch. Its scene object is
// named after the offer's size ("5", "10", "15", "20" or "30"), which is also the progress key.
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

namespace economy {

class VideoTextManager : public engine::Behaviour {
public:
    engine::Text* videoCountText = nullptr;  // the label on its own object
    std::string index;                       // its object's name
    int counter = 0;                         // that name as a number

    void Start() override;
    void Update() override;
};

}  // namespace economy

#pragma once
// A 0-to-1 value shown by the fill amount of its fill picture.
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

class Slider : public Component {
public:
    Ref<Image> fill;  // the picture whose fill shows the value

    float Value() const { return value; }
    void SetValue(float v);  // clamped to 0..1

private:
    float value = 0;
};

}  // namespace engine

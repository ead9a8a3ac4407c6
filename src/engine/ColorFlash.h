#pragma once
// Flashes the pictures and shapes of its object and its children towards a colour and back,
// then gives every one of them back exactly the colour it had. Labels keep their colour unless
// asked, so letters stay readable on the flash.
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine {

class Graphic;

class ColorFlash : public Behaviour {
public:
    Color color = Color::Hex(0xFF4D5E);
    float duration = 0.45f;   // seconds
    int pulses = 1;           // how many times it rises and falls within the duration
    bool includeLabels = false;
    bool includeChildren = true;  // false: only the object's own graphics

    void Play();                               // starts a flash with the fields above
    bool IsFlashing() const { return !saved.empty(); }

    void Update() override;
    void OnDisable() override;  // a hidden object gets its colours back at once

private:
    void Restore();

    std::vector<std::pair<Ref<Graphic>, Color>> saved;  // each graphic's own colour
    float elapsed = 0;
};

}  // namespace engine

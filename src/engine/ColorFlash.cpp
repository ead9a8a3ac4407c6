/*
 * Play records the colour of each chosen graphic, Update blends from that record towards the flash
 * colour, and Restore writes it back and empties it. An empty record means no flash is running.
 */
#include "engine/ColorFlash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace engine {

void ColorFlash::Play() {
    // Ends a running flash first, or its half-blended colours would be saved as the graphics' own.
    Restore();
    std::vector<Graphic*> graphics;
    if (includeChildren)
        gameObject->GetComponentsInChildren(graphics, true);
    else if (auto* own = gameObject->GetComponent<Graphic>())
        graphics.push_back(own);
    for (Graphic* graphic : graphics)
        if (includeLabels || !ComponentCast<Text>(graphic)) saved.emplace_back(graphic, graphic->color);
    elapsed = 0;
}

// The weight rises and falls as sin squared, so each pulse starts and ends on the own colour.
void ColorFlash::Update() {
    if (saved.empty()) return;
    elapsed += Time::DeltaTime();
    if (elapsed >= duration) {
        Restore();
        return;
    }
    // With one pulse over 0.45 seconds, the weight peaks at 1 after 0.225.
    const float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(pulses) * elapsed / duration);
    const float weight = wave * wave;
    // Taking the larger alpha keeps the flash from making a graphic more transparent.
    for (auto& [graphic, own] : saved)
        if (Graphic* g = graphic.Get()) g->color = Color::Lerp(own, color.WithAlpha(std::max(own.a, color.a)), weight);
}

void ColorFlash::OnDisable() { Restore(); }

void ColorFlash::Restore() {
    for (auto& [graphic, own] : saved)
        if (Graphic* g = graphic.Get()) g->color = own;
    saved.clear();
}

}  // namespace engine

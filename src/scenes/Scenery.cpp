#include "scenes/Scenery.h"

#include <algorithm>

#include "engine/Drift.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace scenes {

using engine::Color;

namespace {

constexpr Color kNight = Color::Hex(0x1A1F4A);
constexpr float kNightDepth = 0.62f;  // how far a night sky leans from the chapter's hue to deep blue

struct Layer {
    const char* suffix;
    glm::vec2 size;      // world units: wider than any portrait view, so drifting never shows an edge
    float top;           // world y of the picture's top edge, unless the ceiling is lower
    int order;           // all behind the grid (cells draw at 1 and above)
    float drift;         // world units either side
    float period;        // seconds
};

// The play view is 14 units tall (more on tall screens), centred on 0; the wheel sits around
// y -3.75 and the grid above y 0.
constexpr std::array<Layer, 3> kLayers{{
    {"sky", {12, 3}, 7.0f, -95, 0.5f, 60},   // the view's top, held down under the top bar
    {"far", {12, 8.6f}, -0.9f, -94, 0.25f, 47},
    {"near", {12, 6.4f}, -2.9f, -93, 0.45f, 33},
}};

// Any stored chapter number gives a band, the ends of the int range included.
int BandIndex(int chapter) {
    constexpr long long count = static_cast<long long>(Scenery::Bands.size());
    const long long band = (static_cast<long long>(chapter) - 1) / Scenery::ChaptersPerBand;
    return static_cast<int>(((band % count) + count) % count);
}

bool IsNight(int chapter) { return Scenery::Band(chapter) == "night"; }

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

}  // namespace

// Far hazes towards the sky's middle, near deepens the sky's foot: the hue of the chapter stays.
Color Scenery::LayerColor(int chapter, std::string_view layer) {
    const Palette::Gradient sky = Sky(chapter);
    const bool night = IsNight(chapter);
    const Color white = Color::Hex(0xFFFFFF);
    const Color black = Color::Hex(0x000000);
    if (layer == "sky") return white.WithAlpha(night ? 0.85f : 0.3f);  // faint: the top bar lies over it
    if (layer == "far") return Mix(Mix(sky.top, sky.bottom, 0.7f), white, night ? 0.08f : 0.22f).WithAlpha(0.75f);
    return Mix(sky.bottom, black, night ? 0.35f : 0.16f).WithAlpha(0.8f);
}

std::string_view Scenery::Band(int chapter) { return Bands[static_cast<std::size_t>(BandIndex(chapter))]; }

Palette::Gradient Scenery::Sky(int chapter) {
    Palette::Gradient sky = Palette::BackgroundGradient(chapter);
    if (!IsNight(chapter)) return sky;
    return {Mix(sky.top, kNight, kNightDepth + 0.1f), Mix(sky.bottom, kNight, kNightDepth - 0.12f)};
}

std::string Scenery::Thumbnail(int chapter) { return "band_" + std::string(Band(chapter)); }

engine::GameObject* Scenery::Build(int chapter, float ceiling) {
    const std::string band(Band(chapter));
    engine::GameObject* root = engine::GameObject::Create("Scenery");
    root->transform.localPosition = {0, 0, 15};  // in front of the gradient, behind the play objects
    for (const Layer& layer : kLayers) {
        engine::GameObject* object = engine::GameObject::Create(std::string("Scenery_") + layer.suffix, &root->transform);
        object->transform.localPosition = {0, std::min(layer.top, ceiling) - layer.size.y / 2, 0};
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->picture = "scenery_" + band + "_" + layer.suffix;
        sprite->size = layer.size;
        sprite->color = LayerColor(chapter, layer.suffix);
        sprite->sortingOrder = layer.order;
        auto* drift = object->AddComponent<engine::Drift>();
        drift->amplitude = {layer.drift, 0};
        drift->period = layer.period;
        drift->phase = static_cast<float>(chapter % 7) / 7;
    }
    return root;
}

}  // namespace scenes

#include "scenes/Scenery.h"

#include <algorithm>

#include "engine/Drift.h"
#include "engine/GameObject.h"
#include "engine/ParticleStream.h"
#include "engine/ParticleSystem.h"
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

std::string Scenery::CardArt(int chapter) { return "card_" + std::string(Band(chapter)); }

std::string Scenery::BandTitle(int chapter) {
    std::string title(Band(chapter));
    title.front() = static_cast<char>(title.front() - 'a' + 'A');
    return title;
}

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
        sprite->staticLayer = true;
        auto* drift = object->AddComponent<engine::Drift>();
        drift->amplitude = {layer.drift, 0};
        drift->period = layer.period;
        drift->phase = static_cast<float>(chapter % 7) / 7;
    }
    return root;
}

// A few slow glints rising through the landscape: light over the day bands, warm fireflies at night.
void Scenery::BuildWithMotes(int chapter, float ceiling) {
    engine::GameObject* root = Build(chapter, ceiling);
    engine::GameObject* motes = engine::GameObject::Create("Scenery_motes", &root->transform);
    auto* pool = motes->AddComponent<engine::ParticleSystem>();
    pool->look = engine::ParticleSystem::Look::Spark;
    pool->picture = "sparkle";
    pool->capacity = 64;
    pool->seed = static_cast<std::uint32_t>(BandIndex(chapter) + 1);
    pool->sortingOrder = kLayers.back().order + 1;
    auto* stream = motes->AddComponent<engine::ParticleStream>();
    stream->interval = 1.4f;
    const Color glint = IsNight(chapter) ? Color::Hex(0xFFE58A, 0.85f) : Color::Hex(0xFFFFFF, 0.7f);
    stream->burst = {.count = 3, .origin = {0, -2.5f}, .spread = {4.2f, 3.6f}, .angle = 90, .angleSpread = 25,
                     .speed = {0.15f, 0.45f}, .gravity = 0, .drag = 0.1f, .size = {0.2f, 0.38f}, .aspect = 1,
                     .life = {5, 8}, .spin = {-40, 40}, .flipRate = 0, .sway = 0.35f,
                     .colors = {glint, glint.WithAlpha(glint.a * 0.6f)}};
}

}  // namespace scenes

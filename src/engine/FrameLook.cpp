#include "engine/FrameLook.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/ReadingSettings.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace engine {

namespace {

// Folds words into 64 bits with a multiply and shift per word: a few nanoseconds an item, and a
// chance of two different frames meeting far below that of any other fault.
class Fold {
public:
    void Add(std::uint64_t word) {
        state = (state ^ word) * 0x9E3779B97F4A7C15ull;
        state ^= state >> 29;
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(const void* pointer) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            word = (word << 8) | static_cast<unsigned char>(text[i]);
            if (i % 8 == 7) Add(word), word = 0;
        }
        Add(word);
    }
    void Add(glm::vec2 v) { All(v.x, v.y); }
    void Add(glm::vec3 v) { All(v.x, v.y, v.z); }
    void Add(glm::ivec2 v) { All(v.x, v.y); }
    void Add(const Color& c) { All(c.r, c.g, c.b, c.a); }
    void Add(const glm::mat4& m) {
        for (int column = 0; column < 4; ++column) Add(glm::vec3(m[column]));
    }
    template <class E>
        requires std::is_enum_v<E>
    void Add(E value) { Add(static_cast<int>(value)); }
    template <class... Values>
    void All(const Values&... values) { (Add(values), ...); }
    std::uint64_t Value() const { return state; }

private:
    std::uint64_t state = 0xCBF29CE484222325ull;
};

// The renderers fade an item under a disabled button (the nearest button above decides) and
// shrink and shade it with the nearest interactable button's press.
void AddButtonLook(Fold& fold, const GameObject* owner) {
    bool nearest = true;
    for (const GameObject* o = owner; o; o = o->transform.Parent() ? o->transform.Parent()->gameObject : nullptr) {
        const Button* button = o->GetComponent<Button>();
        if (!button) continue;
        if (nearest) fold.Add(button->interactable);
        nearest = false;
        if (!button->interactable) continue;
        fold.Add(button->PressScale());
        return;
    }
}

void AddImage(Fold& fold, const Image& image, FrameLook::Photos* photos) {
    if (photos && image.texture) photos->push_back(image.texture);
    fold.All(std::string_view(image.picture), static_cast<const void*>(image.texture.get()), image.shape,
             image.cornerRadius, image.preserveAspect, image.fillAmount, image.sliceBorder);
}

void AddSprite(Fold& fold, const SpriteRenderer& sprite) {
    fold.All(std::string_view(sprite.picture), sprite.shape, sprite.size, sprite.cornerRadius);
}

void AddText(Fold& fold, const Text& text) {
    const float scale = text.followsReadingScale ? ReadingSettings::TextScale() : 1.0f;
    fold.All(std::string_view(text.text), text.fontSize * scale, text.horizontal, text.vertical, text.size, text.fit,
             text.minFontSize);
}

void AddLine(Fold& fold, const LineRenderer& line) {
    fold.All(line.width, line.numCornerVertices, line.numCapVertices, line.PositionCount());
    for (const glm::vec3& point : line.Positions()) fold.Add(point);
}

// Live pieces move with the clock, so a pool with any live is a new look at every new time.
void AddParticles(Fold& fold, const ParticleSystem& particles) {
    fold.All(particles.look, std::string_view(particles.picture));
    const std::size_t live = particles.LiveCount();
    fold.Add(static_cast<std::uint64_t>(live));
    if (live > 0) fold.Add(std::bit_cast<std::uint64_t>(Time::SinceStart()));
}

void AddKind(Fold& fold, const Graphic& graphic, FrameLook::Photos* photos) {
    if (const auto* gradient = ComponentCast<Gradient>(&graphic)) {
        fold.All(gradient->top, gradient->bottom);
    } else if (const auto* image = ComponentCast<Image>(&graphic)) {
        AddImage(fold, *image, photos);
    } else if (const auto* sprite = ComponentCast<SpriteRenderer>(&graphic)) {
        AddSprite(fold, *sprite);
    } else if (const auto* text = ComponentCast<Text>(&graphic)) {
        AddText(fold, *text);
    } else if (const auto* line = ComponentCast<LineRenderer>(&graphic)) {
        AddLine(fold, *line);
    } else if (const auto* particles = ComponentCast<ParticleSystem>(&graphic)) {
        AddParticles(fold, *particles);
    }
}

void AddItem(Fold& fold, const DrawItem& item, FrameLook::Photos* photos) {
    fold.All(static_cast<const void*>(item.graphic), item.toScreen, item.rectMin, item.rectMax, item.alpha,
             item.graphic->color, item.clipped);
    if (item.clipped) fold.All(item.clipMin, item.clipMax);
    AddButtonLook(fold, item.graphic->gameObject);
    AddKind(fold, *item.graphic, photos);
}

}  // namespace

std::uint64_t FrameLook::Of(const std::vector<DrawItem>& items, const Camera* camera, const GameArea& area,
                            Photos* photos) {
    Fold fold;
    fold.All(area.window, area.origin, area.size, camera ? camera->backgroundColor : Color{},
             static_cast<std::uint64_t>(items.size()));
    for (const DrawItem& item : items) AddItem(fold, item, photos);
    return fold.Value();
}

bool FrameLook::Differs(const std::vector<DrawItem>& items, const Camera* camera, const GameArea& area) {
    comparedPhotos.clear();
    compared = Of(items, camera, area, &comparedPhotos);
    const bool freed = std::any_of(presentedPhotos.begin(), presentedPhotos.end(),
                                   [](const std::weak_ptr<const Texture2D>& photo) { return photo.expired(); });
    return compared != presented || freed;
}

void FrameLook::MarkPresented() {
    presented = compared;
    presentedPhotos.swap(comparedPhotos);
}

}  // namespace engine

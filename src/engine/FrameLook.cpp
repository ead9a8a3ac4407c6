/*
 * Boils down what a laid-out frame would show to one 64-bit value and compares it with that of the
 * frame last presented. The window, the camera's colour and the item count go in first, then each
 * item in list order: its placement, its button's state and what its kind draws. Run-time textures
 * met on the way are gathered as weak references. Differs leaves its result pending and
 * MarkPresented promotes it, so MarkPresented belongs after the Differs call for the frame that
 * was drawn.
 */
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

// The renderers fade an item under a disabled button and shrink and shade it with the press of
// the nearest interactable one.
void AddButtonLook(LookFold& fold, const GameObject* owner) {
    const Button::Above above = Button::Governing(owner);
    if (above.nearest) fold.Add(above.nearest->interactable);
    if (above.pressing) fold.Add(above.pressing->PressScale());
}

void AddImage(LookFold& fold, const Image& image, FrameLook::Photos* photos) {
    // The list holds weak pointers, so it never keeps a texture alive and can later tell that one
    // has been freed.
    if (photos && image.texture) photos->push_back(image.texture);
    fold.All(std::string_view(image.picture), static_cast<const void*>(image.texture.get()), image.shape,
             image.cornerRadius, image.preserveAspect, image.fillAmount, image.sliceBorder);
}

void AddSprite(LookFold& fold, const SpriteRenderer& sprite) {
    fold.All(std::string_view(sprite.picture), sprite.shape, sprite.size, sprite.cornerRadius);
}

void AddText(LookFold& fold, const Text& text) {
    // The product is folded, not the two factors: size 20 at a reading scale of 1.5 goes in as 30.
    // A change of reading scale thus alters only texts that follow it.
    const float scale = text.followsReadingScale ? ReadingSettings::TextScale() : 1.0f;
    fold.All(std::string_view(text.text), text.fontSize * scale, text.horizontal, text.vertical, text.size,
             text.fit, text.minFontSize);
}

void AddLine(LookFold& fold, const LineRenderer& line) {
    fold.All(line.width, line.numCornerVertices, line.numCapVertices, line.PositionCount());
    // The points follow their count, so a line that gains or loses one already differs before its
    // points are reached.
    for (const glm::vec3& point : line.Positions()) fold.Add(point);
}

// Live pieces move with the clock, so a pool with any live is a new look at every new time.
void AddParticles(LookFold& fold, const ParticleSystem& particles) {
    fold.All(particles.look, std::string_view(particles.picture));
    const std::size_t live = particles.LiveCount();
    fold.Add(static_cast<std::uint64_t>(live));
    // The time goes in bit for bit, so even its smallest step changes the value. An empty pool
    // leaves the clock out, which lets a still scene keep its fingerprint.
    if (live > 0) fold.Add(std::bit_cast<std::uint64_t>(Time::SinceStart()));
}

void AddItem(LookFold& fold, const DrawItem& item, FrameLook::Photos* photos) {
    fold.All(static_cast<const void*>(item.graphic), item.toScreen, item.rectMin, item.rectMax, item.alpha,
             item.graphic->color, item.clipped);
    // Bounds count only while the item is clipped; leftover values on an unclipped item change
    // nothing.
    if (item.clipped) fold.All(item.clipMin, item.clipMax);
    AddButtonLook(fold, item.graphic->gameObject);
    FrameLook::AddKind(fold, *item.graphic, photos);
}

}  // namespace

void FrameLook::AddKind(LookFold& fold, const Graphic& graphic, Photos* photos) {
    // The first kind that matches ends the chain, and a graphic of none of these kinds adds
    // nothing here.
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

std::uint64_t FrameLook::Of(const std::vector<DrawItem>& items, const Camera* camera, const GameArea& area,
                            Photos* photos) {
    LookFold fold;
    fold.All(area.window, area.origin, area.size, camera ? camera->backgroundColor : Color{},
             static_cast<std::uint64_t>(items.size()));
    for (const DrawItem& item : items) AddItem(fold, item, photos);
    return fold.Value();
}

bool FrameLook::Differs(const std::vector<DrawItem>& items, const Camera* camera, const GameArea& area) {
    // Of only appends to the list, so the last comparison's textures must go first.
    comparedPhotos.clear();
    compared = Of(items, camera, area, &comparedPhotos);
    // The presented list is the one checked: once a texture on it is gone, an equal address in the
    // new fingerprint no longer proves an equal picture.
    const bool freed =
        std::any_of(presentedPhotos.begin(), presentedPhotos.end(),
                    [](const std::weak_ptr<const Texture2D>& photo) { return photo.expired(); });
    return compared != presented || freed;
}

void FrameLook::MarkPresented() {
    presented = compared;
    // The swap hands the old list's storage to the next Differs, which clears it. A second call
    // without a Differs between would bring the older list back.
    presentedPhotos.swap(comparedPhotos);
}

}  // namespace engine

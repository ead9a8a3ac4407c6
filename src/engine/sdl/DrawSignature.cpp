/*
 * Reduces draw items to a fold of their values plus weak references to their run-time pictures, so
 * that two frames can be compared without keeping the items. The full Add builds on AddLook and
 * then folds in place and clip; the other overloads fold in the picture's size, its clear colour
 * or a veil's rect.
 */
#include "engine/sdl/DrawSignature.h"

#include <algorithm>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace engine {

void DrawSignature::Add(const DrawItem& item, const glm::mat4& toScreen, float shade) {
    AddLook(item, shade);
    fold.All(toScreen, item.rectMin, item.rectMax, item.pixelsPerUnit, item.clipped);
    // Clip bounds count only while clipping is on, so leftover bounds on an unclipped item cannot
    // make equal pictures differ.
    if (item.clipped) fold.All(item.clipMin, item.clipMax);
    FrameLook::AddKind(fold, *item.graphic, nullptr);
}

void DrawSignature::AddLook(const DrawItem& item, float shade) {
    fold.All(item.graphic->gameObject->Id().serial, static_cast<const void*>(item.graphic),
             item.graphic->color, shade, item.alpha);
    if (const auto* image = ComponentCast<Image>(item.graphic)) {
        fold.All(std::string_view(image->picture), static_cast<const void*>(image->texture.get()));
        if (image->texture) photos.push_back(image->texture);
    } else if (const auto* sprite = ComponentCast<SpriteRenderer>(item.graphic)) {
        fold.Add(std::string_view(sprite->picture));
    } else if (const auto* text = ComponentCast<Text>(item.graphic)) {
        fold.Add(std::string_view(text->text));
    }
}

void DrawSignature::Add(glm::ivec2 size, SDL_Color clear) {
    fold.All(size, static_cast<int>(clear.r), static_cast<int>(clear.g), static_cast<int>(clear.b),
             static_cast<int>(clear.a));
}

void DrawSignature::Add(const SDL_Rect& area) { fold.All(area.x, area.y, area.w, area.h); }

// Not symmetric: only the left side's photos are checked for expiry, so the stored signature must
// stand on the left, as in FrameBake::Holds.
bool operator==(const DrawSignature& kept, const DrawSignature& now) {
    const auto freed = [](const std::weak_ptr<const Texture2D>& photo) { return photo.expired(); };
    return kept.fold == now.fold && std::none_of(kept.photos.begin(), kept.photos.end(), freed);
}

}  // namespace engine

#include "engine/sdl/DrawSignature.h"

#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/ReadingSettings.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace engine {

void DrawSignature::Add(const DrawItem& item, const glm::mat4& toScreen, float shade) {
    AddLook(item, shade);
    Put(toScreen);
    Put(item.rectMin);
    Put(item.rectMax);
    Put(item.pixelsPerUnit);
    Put(item.clipped);
    if (item.clipped) {
        Put(item.clipMin);
        Put(item.clipMax);
    }
    PutKind(*item.graphic);
}

void DrawSignature::AddLook(const DrawItem& item, float shade) {
    Put(item.graphic->gameObject->Id().serial);
    Put(item.graphic);
    Put(item.graphic->color);
    Put(shade);
    Put(item.alpha);
    if (const auto* image = ComponentCast<Image>(item.graphic)) {
        Put(image->picture);
        Put(image->texture.get());
    } else if (const auto* sprite = ComponentCast<SpriteRenderer>(item.graphic)) {
        Put(sprite->picture);
    } else if (const auto* text = ComponentCast<Text>(item.graphic)) {
        Put(text->text);
    }
}

void DrawSignature::Add(glm::ivec2 size, SDL_Color clear) {
    Put(size);
    Put(clear);
}

void DrawSignature::Add(const SDL_Rect& area) { Put(area); }

void DrawSignature::Put(const std::string& text) {
    Put(text.size());
    bytes += text;
}

// The fields that shape what the item's kind draws, beyond its look.
void DrawSignature::PutKind(const Graphic& graphic) {
    if (const auto* gradient = ComponentCast<Gradient>(&graphic)) {
        Put(gradient->top);
        Put(gradient->bottom);
    } else if (const auto* image = ComponentCast<Image>(&graphic)) {
        Put(image->shape);
        Put(image->cornerRadius);
        Put(image->preserveAspect);
        Put(image->fillAmount);
        Put(image->sliceBorder);
    } else if (const auto* sprite = ComponentCast<SpriteRenderer>(&graphic)) {
        Put(sprite->shape);
        Put(sprite->size);
        Put(sprite->cornerRadius);
    } else if (const auto* text = ComponentCast<Text>(&graphic)) {
        Put(text->fontSize);
        Put(text->horizontal);
        Put(text->vertical);
        Put(text->size);
        Put(text->fit);
        Put(text->minFontSize);
        Put(text->followsReadingScale ? ReadingSettings::TextScale() : 1.0f);
    } else if (const auto* line = ComponentCast<LineRenderer>(&graphic)) {
        Put(line->width);
        Put(line->numCornerVertices);
        Put(line->numCapVertices);
        for (const glm::vec3& point : line->Positions()) Put(point);
    } else if (const auto* particles = ComponentCast<ParticleSystem>(&graphic)) {
        Put(particles->look);
        Put(particles->picture);
        for (const ParticleSystem::Piece& piece : particles->LivePieces()) Put(piece);
    }
}

}  // namespace engine

/*
 * Spells the name as a row of tiles whose heights follow a parabola. Build works out each letter's
 * centre and look, and BuildTile stacks the shapes that make up one key. Sizes and offsets are
 * fractions of the tile size, so the logo scales as a whole from that one argument.
 */
#include "scenes/TitleLogo.h"

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using K = SceneKit;

namespace {

constexpr std::string_view kName = "LEXORAMA";
// A zero-based index into kName, to be moved along if the name's spelling changes.
constexpr std::size_t kAccented = 3;  // the O
constexpr float kArch = 0.32f;        // tile sizes the middle stands above the ends

struct TileLook {
    Color face, edge, glint, letter;
};

// The plain glint has alpha 0, so BuildTile can draw the same shapes for both looks without a
// branch.
constexpr TileLook kPlain{Palette::CardWhite, Color::Hex(0xC9CFE0), Color::Hex(0xFFFFFF, 0),
                          Palette::LetterDark};
constexpr TileLook kAccent{Palette::Accent, Color::Hex(0xA8380F), Color::Hex(0xFFFFFF, 0.28f),
                           Palette::TextLight};

// Shadow, edge and face are siblings added from back to front; glint and letter are children of
// the face, placed from its centre. At size 106 the edge sits 7.4 units lower than the face and
// shows as a rim of that height. The face's object is named after its letter, so the two A tiles
// share a name.
void BuildTile(GameObject* logo, std::size_t i, glm::vec2 at, float size, const TileLook& look) {
    const float corner = size * 0.24f;
    const std::string letter(1, kName[i]);
    K::Shape(logo, "Shadow", {.position = at + glm::vec2(0, -size * 0.16f), .size = glm::vec2(size * 1.04f)},
             engine::Shape::RoundedRect, Color::Hex(0x141726, 0.22f), corner);
    K::Shape(logo, "Edge", {.position = at + glm::vec2(0, -size * 0.07f), .size = glm::vec2(size)},
             engine::Shape::RoundedRect, look.edge, corner);
    engine::Image* face = K::Shape(logo, letter, {.position = at, .size = glm::vec2(size)},
                                   engine::Shape::RoundedRect, look.face, corner);
    K::Shape(face->gameObject, "Glint", {.position = {0, size * 0.3f}, .size = {size * 0.72f, size * 0.16f}},
             engine::Shape::RoundedRect, look.glint, size * 0.08f);
    K::Label(face->gameObject, "Letter", {.position = {0, -size * 0.02f}, .size = glm::vec2(size)}, letter,
             size * 0.7f, look.letter);
}

}  // namespace

GameObject* TitleLogo::Build(GameObject* canvas, float y, float tileSize) {
    const float step = tileSize * 1.1f;
    // Half the distance between the first and last centres: 7 steps of 116.6 at tile size 106 give
    // 408.1. It divides x below, so the name needs at least two letters.
    const float half = step * static_cast<float>(kName.size() - 1) / 2;
    GameObject* logo = K::Object("Logo", &canvas->transform);
    K::Place(logo, {.position = {0, y}, .size = {step * static_cast<float>(kName.size()), tileSize * 1.6f}});
    for (std::size_t i = 0; i < kName.size(); ++i) {
        const float x = step * static_cast<float>(i) - half;
        const float reach = x / half;  // -1 at the first letter, 1 at the last
        // The ends get -0.5 and the very middle would get 0.5, which centres the arch on the
        // logo's own middle. At tile size 106 the end letters sit 17 units below it and the two
        // inner ones, at reach -1/7 and 1/7, about 16 above.
        const glm::vec2 at{x, tileSize * kArch * (0.5f - reach * reach)};
        BuildTile(logo, i, at, tileSize, i == kAccented ? kAccent : kPlain);
    }
    return logo;
}

}  // namespace scenes

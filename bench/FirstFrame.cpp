/*
 * Runs a scene for one step on a headless engine and turns what it would draw into text lines with
 * counts. FirstFrame::Of owns the engine and the stream and passes the showing items to PutItem,
 * which picks the kind of line from the graphic's component type. Put and PutPlace append the
 * numbers, each led by a space, so the order of calls in PutItem is the order of the fields in the
 * line.
 */
#include "FirstFrame.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/PictureCache.h"
#include "scenes/SceneList.h"

namespace {

// Clamped before scaling, so a colour brighter than 1 stays within 0 to 255; 0.5 becomes 127.5 and
// rounds to 128.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

void Put(std::ostream& out, const engine::Color& color, float alpha) {
    // The group's fade touches alpha alone: a colour alpha of 0.5 in a group at 0.5 is written as
    // 64.
    out << ' ' << Channel(color.r) << ' ' << Channel(color.g) << ' ' << Channel(color.b) << ' ' << Channel(color.a * alpha);
}

// A local rect on screen: x, y, width, height in whole pixels.
void PutPlace(std::ostream& out, const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 a(toScreen * glm::vec4(min, 0, 1)), b(toScreen * glm::vec4(max, 0, 1));
    // Local y runs up and screen y down, so the corners can swap: (10, 50) and (30, 20) give the
    // low corner (10, 20) and the size 20 by 30.
    const glm::ivec2 low(glm::round(glm::min(a, b))), size(glm::round(glm::abs(b - a)));
    // A side thinner than half a pixel rounds to 0 and is widened to 1, so the item still shows.
    out << ' ' << low.x << ' ' << low.y << ' ' << std::max(size.x, 1) << ' ' << std::max(size.y, 1);
}

void PutPlace(std::ostream& out, const engine::DrawItem& item) { PutPlace(out, item.toScreen, item.rectMin, item.rectMax); }

engine::Color Times(const engine::Color& a, const engine::Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Null sends the item on to PutItem's later branches, as for an image with a texture set. The
// pointer aims into the component, so it holds only while the graphic lives.
const std::string* PictureOf(const engine::Graphic* graphic) {
    if (const auto* image = engine::ComponentCast<engine::Image>(graphic))
        return image->picture.empty() || image->texture ? nullptr : &image->picture;
    if (const auto* sprite = engine::ComponentCast<engine::SpriteRenderer>(graphic))
        return sprite->picture.empty() ? nullptr : &sprite->picture;
    return nullptr;
}

// One visible item's lines (none for an empty particle pool or a line without points), counted in frame.
void PutItem(std::ostream& out, const engine::DrawItem& item, FirstFrame& frame) {
    const engine::Graphic* graphic = item.graphic;
    if (const auto* gradient = engine::ComponentCast<engine::Gradient>(graphic)) {
        out << "gradient";
        PutPlace(out, item);
        Put(out, Times(gradient->top, graphic->color), item.alpha);
        Put(out, Times(gradient->bottom, graphic->color), item.alpha);
        ++frame.shapes;
    } else if (const auto* text = engine::ComponentCast<engine::Text>(graphic)) {
        // Leaves before anything is written, so an empty label adds neither a blank line nor a
        // count.
        if (text->text.empty()) return;
        const glm::vec2 topLeft(item.toScreen * glm::vec4(item.rectMin.x, item.rectMax.y, 0, 1));
        // The length of the matrix's second column is the vertical scale: a font size of 40 at
        // scale 1.5 is written as 60.
        const float scale = glm::length(glm::vec2(item.toScreen[1]));
        out << "label " << std::lround(topLeft.x) << ' ' << std::lround(topLeft.y) << ' '
            << std::lround(text->fontSize * scale);
        Put(out, graphic->color, item.alpha);
        // The text comes last because it may hold spaces, which also separate the fields.
        out << ' ' << text->text;
        ++frame.labels;
    } else if (const std::string* picture = PictureOf(graphic)) {
        out << "picture";
        PutPlace(out, item);
        Put(out, graphic->color, item.alpha);
        out << ' ' << engine::PictureCache::FileOf(engine::Resources::AssetsFolder() / "pictures", *picture).string();
        ++frame.pictures;
    } else if (const auto* pool = engine::ComponentCast<engine::ParticleSystem>(graphic)) {
        // Each piece ends its own line, hence the return past the shared line end below.
        for (const engine::ParticleSystem::Piece& piece : pool->LivePieces()) {
            out << "shape";
            PutPlace(out, item.toScreen, piece.position - 0.5f * piece.size, piece.position + 0.5f * piece.size);
            Put(out, Times(piece.color, graphic->color), item.alpha);
            out << '\n';
            ++frame.shapes;
        }
        return;
    } else if (const auto* line = engine::ComponentCast<engine::LineRenderer>(graphic); line && line->PositionCount() < 2) {
        return;
    } else {
        out << "shape";
        PutPlace(out, item);
        Put(out, graphic->color, item.alpha);
        ++frame.shapes;
    }
    out << '\n';
}

}  // namespace

FirstFrame FirstFrame::Of(const std::string& scene, glm::ivec2 screen) {
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(screen));
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadScene(scene);
    engine.Step();
    FirstFrame frame;
    std::ostringstream out;
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the background is black.
    const engine::Color clear = camera ? camera->backgroundColor : engine::Color::Hex(0x000000);
    out << "clear " << Channel(clear.r) << ' ' << Channel(clear.g) << ' ' << Channel(clear.b) << '\n';
    for (const engine::DrawItem& item : engine::DrawList::Build(engine.world, camera))
        if (item.Shows()) PutItem(out, item, frame);
    frame.items = out.str();
    return frame;
}

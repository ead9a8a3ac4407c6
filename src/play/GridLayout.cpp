/*
 * Works out how large the answer grid's cells may be and where the grid is centred. RoomOnScreen
 * turns the camera's view, less the top bar and margins, into a world-space rectangle; Fit then
 * scales the block measured by BlockSize into it. Nothing is stored between calls, so a changed
 * screen needs both run again.
 */
#include "play/GridLayout.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace play {

namespace {

const engine::CanvasScaler* CanvasOf(const engine::Transform* element) {
    for (const engine::Transform* t = element; t; t = t->Parent())
        if (const auto* scaler = t->gameObject->GetComponent<engine::CanvasScaler>()) return scaler;
    return nullptr;
}

}  // namespace

glm::vec2 GridLayout::BlockSize(const std::vector<int>& rows) {
    // No rows, or only empty ones, count as one cell, so Fit never divides by zero.
    const int longest = rows.empty() ? 1 : std::max(1, *std::max_element(rows.begin(), rows.end()));
    const auto count = static_cast<float>(std::max<std::size_t>(rows.size(), 1));
    return {static_cast<float>(longest), (count - 1) * kRowPitch + 1};
}

GridLayout GridLayout::Fit(const std::vector<int>& rows, const Room& room, float mostPitch) {
    const glm::vec2 block = BlockSize(rows);
    // A room whose max falls below its min gives zero pitch, not a negative one.
    const glm::vec2 space = glm::max(room.max - room.min, glm::vec2(0.0f));
    // The tightest limit wins: a block 5 wide in a space 4 wide gets at most 0.8.
    return {.pitch = std::min({mostPitch, space.x / block.x, space.y / block.y}),
            .centre = 0.5f * (room.min + room.max)};
}

// The canvas lies over the camera's view: its top edge is the view's, and a canvas unit takes the
// scaler's pixels, each 1 / PixelsPerUnit of a world unit.
GridLayout::Room GridLayout::RoomOnScreen(const engine::Camera& camera, const engine::RectTransform* ceiling,
                                          float previewY, const Limits& limits) {
    const glm::vec3 eye = camera.transform().Position();
    const glm::vec2 half = 0.5f * camera.ViewSize();
    float top = eye.y + half.y;
    if (const engine::CanvasScaler* canvas = ceiling ? CanvasOf(&ceiling->transform()) : nullptr) {
        const float worldPerCanvas = canvas->ScaleFactor(engine::Screen::Size()) / camera.PixelsPerUnit();
        // With the bar at y 0 and 100 high, top drops by 100 canvas units.
        top += (ceiling->AnchoredPosition().y - ceiling->SizeDelta().y) * worldPerCanvas;
    }
    return {.min = {eye.x - half.x + limits.side, previewY + limits.abovePreview},
            .max = {eye.x + half.x - limits.side, top - limits.belowCeiling}};
}

}  // namespace play

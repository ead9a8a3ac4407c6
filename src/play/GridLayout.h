#pragma once
// Where the answer grid stands: its cells' pitch and the middle of its block, so that the longest
// row and the number of rows fill the room between the top bar and the preview row, centred in
// it, with cells no larger than a set size. A fit depends only on the rows and the room, so the
// grid fitted again after a resize stands as a fresh start at that size would.
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace play {

class GridLayout {
public:
    struct Room {  // world units
        glm::vec2 min{0.0f}, max{0.0f};
    };
    // How the room is taken from the screen (set by the scene, world units).
    struct Limits {
        float side = 0.35f;         // kept free at the screen's left and right edges
        float belowCeiling = 0.2f;  // kept free under the top bar
        float abovePreview = 0.5f;  // from the preview row's middle to the lowest cell's edge
        float mostPitch = 1.6f;     // the largest pitch: a short grid is not blown up past it
    };
    static constexpr float kRowPitch = 1.1f;  // rows stand this many cell pitches apart

    float pitch = 1;         // world units from one cell to the next in a row
    glm::vec2 centre{0.0f};  // the middle of the block of cells

    // rows: the letters of each row. A cell takes one pitch each way.
    static GridLayout Fit(const std::vector<int>& rows, const Room& room, float mostPitch);
    static glm::vec2 BlockSize(const std::vector<int>& rows);  // in pitches: the longest row, the rows
    // The room on the camera's view between the lower edge of ceiling (a strip along the top of a
    // screen canvas, pivot on its top edge) and previewY, the preview row's middle.
    static Room RoomOnScreen(const engine::Camera& camera, const engine::RectTransform* ceiling,
                             float previewY, const Limits& limits);
};

}  // namespace play

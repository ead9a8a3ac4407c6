/*
 * Finds the main camera and converts between world units and screen pixels. Both directions share
 * PixelsPerUnit and put the camera's position at the middle of the screen, so ScreenToWorldPoint
 * and the WorldToScreen matrix must be changed together.
 */
#include "engine/Camera.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {

namespace {
// Depth first, an object before its children; an inactive object rules out its whole subtree.
Camera* FindCamera(GameObject& object) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (auto* camera = object.GetComponent<Camera>()) return camera;
    for (Transform* child : object.transform.Children())
        if (Camera* found = FindCamera(*child->gameObject)) return found;
    return nullptr;
}
}  // namespace

// Found again only when the world's objects, components, activity or order have changed.
Camera* Camera::Main() {
    static std::uint64_t foundIn = 0;
    static Camera* found = nullptr;
    const World& world = Engine::Current().world;
    // A null result is remembered too, so a world without a camera is not searched again until its
    // version changes.
    if (world.Version() == foundIn) return found;
    found = nullptr;
    for (GameObject* root : world.Roots())
        if ((found = FindCamera(*root))) break;
    foundIn = world.Version();
    return found;
}

float Camera::Aspect() const { return Screen::Width() / static_cast<float>(Screen::Height()); }

glm::vec2 Camera::ViewSize() const { return {2 * orthographicSize * Aspect(), 2 * orthographicSize}; }

// A screen 1920 pixels high at size 5 shows 10 units, giving 192 pixels per unit.
float Camera::PixelsPerUnit() const { return Screen::Height() / (2 * orthographicSize); }

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 screen) const {
    const glm::vec3 eye = transform().Position();
    const float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - Screen::Width() / 2.0f) / ppu, eye.y - (screen.y - Screen::Height() / 2.0f) / ppu, 0};
}

glm::vec2 Camera::WorldToScreenPoint(glm::vec3 world) const { return glm::vec2(WorldToScreen() * glm::vec4(world, 1)); }

glm::mat4 Camera::WorldToScreen() const {
    const glm::vec3 eye = transform().Position();
    const float ppu = PixelsPerUnit();
    glm::mat4 m(1.0f);
    m[0][0] = ppu;
    // Negative because world y points up and screen y down, which is also why the eye's y is added
    // below.
    m[1][1] = -ppu;
    m[3][0] = Screen::Width() / 2.0f - eye.x * ppu;
    m[3][1] = Screen::Height() / 2.0f + eye.y * ppu;
    return m;
}

}  // namespace engine

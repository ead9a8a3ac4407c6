#pragma once
// What the driver reads from the live scene: object paths, the active objects, buttons found by
// path, name or bound operation, and the point where a button is clicked.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

namespace app {

class SceneQuery {
public:
    SceneQuery() = delete;

    static std::string PathOf(const engine::GameObject& object);  // "Root/Child/Leaf"
    // Every object active in the hierarchy, in hierarchy order: path, world and screen position,
    // the text of its label, its button's operation, whether it takes clicks and whether its
    // click point is in view (on the screen and inside any scroll view holding it).
    static nlohmann::json ActiveObjects(engine::Engine& engine);
    // The active button whose object path, object name or operation is target (in that order of
    // preference); throws Driver::Error when there is none or every match is inactive.
    static engine::Button& FindButton(engine::Engine& engine, std::string_view target);
    // The screen centre of the button's own raycast target (else the topmost one below it);
    // throws Driver::Error when it has none, or that centre lies off the screen or outside a
    // scroll view holding it.
    static glm::vec2 ClickPoint(engine::Engine& engine, const engine::Button& button);
};

}  // namespace app

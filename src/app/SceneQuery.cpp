#include "app/SceneQuery.h"

#include <functional>
#include <vector>

#include "app/Driver.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Screen.h"
#include "engine/Text.h"

namespace app {

namespace {

using nlohmann::json;

json Point(glm::vec2 p) {
    return json::array({p.x, p.y});
}

// A button takes clicks only when it and every canvas group above it allow them.
bool TakesClicks(const engine::Button& button) {
    if (!button.interactable) return false;
    for (const engine::Transform* t = &button.transform(); t; t = t->Parent()) {
        const auto* group = t->gameObject->GetComponent<engine::CanvasGroup>();
        if (group && !group->interactable) return false;
    }
    return true;
}

json Describe(const engine::GameObject& object, const engine::Camera* camera) {
    const glm::vec3 world = object.transform.Position();
    json entry{{"path", SceneQuery::PathOf(object)}, {"world", Point(glm::vec2(world))}};
    if (camera) entry["screen"] = Point(camera->WorldToScreenPoint(world));
    if (const auto* text = object.GetComponent<engine::Text>()) entry["text"] = text->text;
    if (const auto* button = object.GetComponent<engine::Button>())
        entry["button"] = {{"operation", button->operation}, {"interactable", TakesClicks(*button)}};
    return entry;
}

void DescribeTree(const engine::GameObject& object, const engine::Camera* camera, json& out) {
    if (!object.ActiveInHierarchy()) return;
    out.push_back(Describe(object, camera));
    for (const engine::Transform* child : object.transform.Children())
        DescribeTree(*child->gameObject, camera, out);
}

std::vector<engine::Button*> AllButtons(engine::Engine& engine) {
    std::vector<engine::Button*> buttons;
    for (const engine::GameObject* root : engine.world.Roots()) root->GetComponentsInChildren(buttons, true);
    return buttons;
}

const engine::DrawItem* ClickTarget(const std::vector<engine::DrawItem>& items,
                                    const engine::Button& button) {
    const engine::DrawItem* below = nullptr;
    for (const engine::DrawItem& item : items) {
        if (!item.interface || !item.graphic->raycastTarget) continue;
        if (item.graphic->gameObject == button.gameObject) return &item;
        if (item.graphic->gameObject->transform.IsChildOf(&button.transform())) below = &item;
    }
    return below;
}

}  // namespace

std::string SceneQuery::PathOf(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform.Parent();
    return parent ? PathOf(*parent->gameObject) + "/" + object.name : object.name;
}

json SceneQuery::ActiveObjects(engine::Engine& engine) {
    engine::DrawList::Layout(engine.world);
    const engine::Camera* camera = engine::Camera::Main();
    json objects = json::array();
    for (const engine::GameObject* root : engine.world.Roots()) DescribeTree(*root, camera, objects);
    return objects;
}

engine::Button& SceneQuery::FindButton(engine::Engine& engine, std::string_view target) {
    const std::vector<engine::Button*> buttons = AllButtons(engine);
    const std::function<bool(const engine::Button&)> matches[] = {
        [target](const engine::Button& b) { return PathOf(*b.gameObject) == target; },
        [target](const engine::Button& b) { return b.gameObject->name == target; },
        [target](const engine::Button& b) { return b.operation == target; },
    };
    bool inactiveMatch = false;
    for (const auto& match : matches)
        for (engine::Button* button : buttons) {
            if (!match(*button)) continue;
            if (button->gameObject->ActiveInHierarchy()) return *button;
            inactiveMatch = true;
        }
    const std::string quoted = "\"" + std::string(target) + "\"";
    if (inactiveMatch) throw Driver::Error("the button " + quoted + " is inactive");
    throw Driver::Error("no button has the path, name or operation " + quoted);
}

glm::vec2 SceneQuery::ClickPoint(engine::Engine& engine, const engine::Button& button) {
    engine::DrawList::Layout(engine.world);
    const std::vector<engine::DrawItem> items = engine::DrawList::Build(engine.world, engine::Camera::Main());
    const engine::DrawItem* item = ClickTarget(items, button);
    const std::string path = "\"" + PathOf(*button.gameObject) + "\"";
    if (!item) throw Driver::Error("the button " + path + " has no raycast target to click");
    const glm::vec2 centre =
        glm::vec2(item->toScreen * glm::vec4((item->rectMin + item->rectMax) / 2.0f, 0, 1));
    const glm::vec2 screen = engine::Screen::Size();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y)
        throw Driver::Error("the button " + path + " lies off the screen");
    return centre;
}

}  // namespace app

/*
 * Answers the driver's questions about the live scene. ActiveObjects and ClickPoint lay the world
 * out and build a new draw list on each call, then pair buttons with the draw items that would
 * take their clicks. Both apply the same screen and clip tests to the centre of that item, so a
 * button reported as visible is one that ClickPoint would accept in the same state. FindButton
 * only walks the hierarchy and needs no layout.
 */
#include "app/SceneQuery.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>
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
    // The walk starts at the button's own object, so a canvas group on that object counts too.
    for (const engine::Transform* t = &button.transform(); t; t = t->Parent()) {
        const auto* group = t->gameObject->GetComponent<engine::CanvasGroup>();
        if (group && !group->interactable) return false;
    }
    return true;
}

// The raycast target a click on each button lands on: its own, else the topmost one below it.
using ClickTargets = std::unordered_map<const engine::Button*, const engine::DrawItem*>;
// The map points into items, so the vector must outlive it unchanged. Later items replace earlier
// ones, which relies on the list running from back to front. With children A and then B and no
// graphic of its own, a button gets B; once its own graphic is met, own locks the entry and A or B
// can no longer replace it.
ClickTargets FindClickTargets(const std::vector<engine::DrawItem>& items) {
    ClickTargets targets;
    std::unordered_set<const engine::Button*> own;
    for (const engine::DrawItem& item : items) {
        if (!item.interface || !item.graphic->raycastTarget) continue;
        // One graphic can serve several nested buttons, so the walk goes on to the root after a
        // match.
        for (const engine::Transform* t = &item.graphic->gameObject->transform; t; t = t->Parent()) {
            const auto* button = t->gameObject->GetComponent<engine::Button>();
            if (!button || own.contains(button)) continue;
            targets[button] = &item;
            if (t == &item.graphic->gameObject->transform) own.insert(button);
        }
    }
    return targets;
}

// Takes the middle of the item's own rectangle to the screen: (0,0) to (200,100) gives (100,50)
// before toScreen. The w of 1 lets the matrix's translation apply.
glm::vec2 CentreOf(const engine::DrawItem& item) {
    return glm::vec2(item.toScreen * glm::vec4((item.rectMin + item.rectMax) / 2.0f, 0, 1));
}

bool OnScreen(glm::vec2 point) {
    const glm::vec2 screen = engine::Screen::Size();
    return point.x >= 0 && point.y >= 0 && point.x <= screen.x && point.y <= screen.y;
}

// An unclipped item passes anywhere. The upper edges are excluded, so a clip from 0 to 100 admits
// 0 but not 100, whereas OnScreen includes its far edges.
bool InsideClip(const engine::DrawItem& item, glm::vec2 point) {
    return !item.clipped || (point.x >= item.clipMin.x && point.y >= item.clipMin.y && point.x < item.clipMax.x &&
                             point.y < item.clipMax.y);
}

// Whether a click on the button would land inside the screen and any scroll view holding it.
bool InView(const ClickTargets& targets, const engine::Button& button) {
    const auto found = targets.find(&button);
    if (found == targets.end()) return false;
    const glm::vec2 centre = CentreOf(*found->second);
    return OnScreen(centre) && InsideClip(*found->second, centre);
}

// Starts at the parent, so a viewport on the object itself does not count.
bool InScrollView(const engine::GameObject& object) {
    for (const engine::Transform* t = object.transform.Parent(); t; t = t->Parent())
        if (t->gameObject->HasKind(engine::Component::kViewport)) return true;
    return false;
}

// The screen, text and button keys are present only with a main camera, a Text or a Button, so
// readers must allow for their absence. The interactable value includes the canvas groups above,
// not just the button's own flag.
json Describe(const engine::GameObject& object, const engine::Camera* camera, const ClickTargets& targets) {
    const glm::vec3 world = object.transform.Position();
    json entry{{"path", SceneQuery::PathOf(object)}, {"world", Point(glm::vec2(world))}};
    if (camera) entry["screen"] = Point(camera->WorldToScreenPoint(world));
    if (const auto* text = object.GetComponent<engine::Text>()) entry["text"] = text->text;
    if (const auto* button = object.GetComponent<engine::Button>())
        entry["button"] = {{"operation", button->operation},
                           {"interactable", TakesClicks(*button)},
                           {"visible", InView(targets, *button)}};
    return entry;
}

void DescribeTree(const engine::GameObject& object, const engine::Camera* camera, const ClickTargets& targets,
                  json& out) {
    // An inactive object ends the descent, as nothing below it can be active in the hierarchy.
    if (!object.ActiveInHierarchy()) return;
    out.push_back(Describe(object, camera, targets));
    for (const engine::Transform* child : object.transform.Children())
        DescribeTree(*child->gameObject, camera, targets, out);
}

// Inactive buttons are wanted too: FindButton needs them to tell an inactive button from a missing
// one.
std::vector<engine::Button*> AllButtons(engine::Engine& engine) {
    std::vector<engine::Button*> buttons;
    for (const engine::GameObject* root : engine.world.Roots()) root->GetComponentsInChildren(buttons, true);
    return buttons;
}

}  // namespace

// Names need not be unique, so two siblings of the same name share one path.
std::string SceneQuery::PathOf(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform.Parent();
    return parent ? PathOf(*parent->gameObject) + "/" + object.name : object.name;
}

json SceneQuery::ActiveObjects(engine::Engine& engine) {
    engine::DrawList::Layout(engine.world);
    const engine::Camera* camera = engine::Camera::Main();
    const std::vector<engine::DrawItem> items = engine::DrawList::Build(engine.world, camera);
    const ClickTargets targets = FindClickTargets(items);  // points into items
    json objects = json::array();
    for (const engine::GameObject* root : engine.world.Roots()) DescribeTree(*root, camera, targets, objects);
    return objects;
}

// The kind of match is the outer loop, so a path match anywhere beats a name match met earlier. An
// inactive match does not end the search: an active button that matches only by operation is still
// returned. Among equals the first in AllButtons' order wins.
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

// Does not ask TakesClicks, so a button that is not interactable still yields a point.
glm::vec2 SceneQuery::ClickPoint(engine::Engine& engine, const engine::Button& button) {
    engine::DrawList::Layout(engine.world);
    const std::vector<engine::DrawItem> items = engine::DrawList::Build(engine.world, engine::Camera::Main());
    const ClickTargets targets = FindClickTargets(items);
    const auto found = targets.find(&button);
    const std::string path = "\"" + PathOf(*button.gameObject) + "\"";
    // Only chooses the wording of the error for a button without a click target.
    const bool scrolled = InScrollView(*button.gameObject);
    if (found == targets.end())
        throw Driver::Error("the button " + path +
                            (scrolled ? " is scrolled out of its scroll view" : " has no raycast target to click"));
    const glm::vec2 centre = CentreOf(*found->second);
    if (!OnScreen(centre)) throw Driver::Error("the button " + path + " lies off the screen");
    // Only the centre counts, so a button whose edge still shows in the scroll view is refused as
    // well.
    if (!InsideClip(*found->second, centre))
        throw Driver::Error("the button " + path + " is scrolled out of its scroll view");
    return centre;
}

}  // namespace app

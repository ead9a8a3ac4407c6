// The layout pass replays its plan while the world's structure holds: whatever a settled world
// changes afterwards, the next frame must place every object where a world built with that
// change from the start places it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/HorizontalLayout.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/InterfaceKit.h"

using namespace engine;

namespace {

// A camera, a canvas matching the height on a tall screen, a stretched panel with nested
// elements, a vertical list, a row placed by a horizontal layout, a hidden element, and a
// scroll view of entries.
struct Scene {
    Camera* camera;
    GameObject* canvas;
    RectTransform* panel;
    RectTransform* nested;
    RectTransform* leaf;
    GameObject* otherPanel;
    GameObject* hidden;
    VerticalLayout* list;
    std::vector<RectTransform*> rows;
    HorizontalLayout* row;
    ScrollView* scroll;
};

Scene Build() {
    Scene s{};
    s.camera = kit::MakeCamera();
    s.canvas = kit::MakeCanvas("Canvas", 1);
    GameObject* panel =
        kit::MakeImage("Panel", *s.canvas, {.anchorMin = {0, 0.5f}, .anchorMax = {1, 1}, .size = {-40, -20}});
    s.panel = panel->GetComponent<RectTransform>();
    GameObject* nested =
        kit::MakeImage("Nested", *panel, {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .pivot = {0, 0.5f}});
    s.nested = nested->GetComponent<RectTransform>();
    s.leaf =
        kit::MakeImage("Leaf", *nested,
                       {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {30, 40}, .position = {-5, -6}})
            ->GetComponent<RectTransform>();
    s.otherPanel =
        kit::MakeImage("Other", *s.canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 0.3f}, .size = {0, 0}});
    s.hidden =
        kit::MakeImage("Hidden", *panel, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {60, -70}});
    s.hidden->SetActive(false);
    GameObject* list = kit::MakeImage("List", *s.otherPanel,
                                      {.anchorMin = {0, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}});
    s.list = list->AddComponent<VerticalLayout>();
    s.list->spacing = 8;
    for (float height : {50.0f, 70.0f, 30.0f})
        s.rows.push_back(kit::MakeImage("Row", *list, {.size = {0, height}})->GetComponent<RectTransform>());
    GameObject* row = GameObject::Create("Row", &s.otherPanel->transform);
    s.row = row->AddComponent<HorizontalLayout>();
    for (int i = 0; i < 3; ++i) GameObject::Create("Cell", &row->transform);
    s.scroll = kit::MakeScrollView("Scroll", *s.canvas,
                                   {.anchorMin = {0.5f, 0},
                                    .anchorMax = {0.5f, 0},
                                    .pivot = {0.5f, 0},
                                    .size = {400, 500},
                                    .position = {0, 40}});
    for (int i = 0; i < 12; ++i) kit::AddEntry(*s.scroll, "Entry " + std::to_string(i), 120);
    return s;
}

struct Placed {
    std::string name;
    glm::vec3 position;
    glm::vec2 size;
};

// What the player sees placed: active objects, and of a scroll view's entries those it shows
// (the others keep whatever place they had when last in view).
void Collect(const GameObject& object, const ScrollView& scroll, std::vector<Placed>& out) {
    if (!object.ActiveInHierarchy()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    out.push_back({object.name, object.transform.Position(), rect ? rect->Size() : glm::vec2(0.0f)});
    for (const Transform* child : object.transform.Children())
        if (&object != scroll.content.Get() || scroll.ShowsEntry(child->gameObject->Id()))
            Collect(*child->gameObject, scroll, out);
}

using Change = std::function<void(Scene&, HeadlessBackend&)>;

// Every object's world position and laid-out size after the change, made on a world that has
// laid itself out for a few frames already (settled) or before its first frame (fresh).
std::vector<Placed> PlacesAfter(const Change& change, bool settled) {
    Engine engine(std::make_unique<HeadlessBackend>(glm::ivec2(1080, 2400)));
    auto& headless = *engine.BackendAs<HeadlessBackend>();
    Scene scene = Build();
    if (settled) engine.RunFrames(3);
    change(scene, headless);
    engine.RunFrames(2);
    std::vector<Placed> places;
    for (const GameObject* root : engine.world.Roots()) Collect(*root, *scene.scroll, places);
    engine.world.DestroyAll(false);
    return places;
}

struct ChangeCase {
    const char* name;
    Change change;
};

class LayoutPassTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(LayoutPassTest, ASettledWorldPlacesEveryObjectAsAFreshBuildOfTheChange) {
    const std::vector<Placed> fresh = PlacesAfter(GetParam().change, false);
    const std::vector<Placed> settled = PlacesAfter(GetParam().change, true);
    ASSERT_EQ(settled.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << i << " " << fresh[i].name);
        EXPECT_EQ(settled[i].name, fresh[i].name);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(settled[i].position[axis], fresh[i].position[axis], 1e-4f);
        for (int axis = 0; axis < 2; ++axis) EXPECT_NEAR(settled[i].size[axis], fresh[i].size[axis], 1e-3f);
    }
}

// The reference itself must move, or a stale layout would pass unnoticed.
TEST_P(LayoutPassTest, TheChangeMovesSomething) {
    std::vector<Placed> before = PlacesAfter([](Scene&, HeadlessBackend&) {}, false);
    std::vector<Placed> after = PlacesAfter(GetParam().change, false);
    bool moved = before.size() != after.size();
    for (std::size_t i = 0; !moved && i < before.size(); ++i)
        moved =
            before[i].name != after[i].name ||
            glm::any(glm::greaterThan(glm::abs(before[i].position - after[i].position), glm::vec3(1e-3f))) ||
            glm::any(glm::greaterThan(glm::abs(before[i].size - after[i].size), glm::vec2(1e-3f)));
    EXPECT_TRUE(moved);
}

INSTANTIATE_TEST_SUITE_P(
    EachInput, LayoutPassTest,
    ::testing::Values(
        ChangeCase{"Anchors",
                   [](Scene& s, HeadlessBackend&) {
                       s.panel->SetAnchorMin({0.1f, 0.4f});
                   }},
        ChangeCase{"Pivot",
                   [](Scene& s, HeadlessBackend&) {
                       s.nested->SetPivot({1, 0});
                   }},
        ChangeCase{"SizeDelta",
                   [](Scene& s, HeadlessBackend&) {
                       s.panel->SetSizeDelta({-200, 100});
                   }},
        ChangeCase{"AnchoredPosition",
                   [](Scene& s, HeadlessBackend&) {
                       s.leaf->SetAnchoredPosition({-50, -80});
                   }},
        ChangeCase{"Parent",
                   [](Scene& s, HeadlessBackend&) {
                       s.nested->transform().SetParent(&s.otherPanel->transform, false);
                   }},
        ChangeCase{"Deactivated",
                   [](Scene& s, HeadlessBackend&) { s.rows[0]->gameObject->SetActive(false); }},
        ChangeCase{"Activated", [](Scene& s, HeadlessBackend&) { s.hidden->SetActive(true); }},
        ChangeCase{"SiblingOrder",
                   [](Scene& s, HeadlessBackend&) { s.rows[2]->transform().SetSiblingIndex(0); }},
        ChangeCase{"ScreenSize",
                   [](Scene&, HeadlessBackend& h) {
                       h.SetScreenSize({1440, 2560});
                   }},
        ChangeCase{"CanvasScaler",
                   [](Scene& s, HeadlessBackend&) {
                       s.canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;
                   }},
        ChangeCase{"CameraMoved",
                   [](Scene& s, HeadlessBackend&) { s.camera->transform().localPosition.x = 3; }},
        ChangeCase{"VerticalLayoutSpacing", [](Scene& s, HeadlessBackend&) { s.list->spacing = 25; }},
        ChangeCase{"VerticalLayoutPadding",
                   [](Scene& s, HeadlessBackend&) { s.list->padding = {.top = 12, .left = 9}; }},
        ChangeCase{"VerticalLayoutRowHeight",
                   [](Scene& s, HeadlessBackend&) {
                       s.rows[1]->SetSizeDelta({s.rows[1]->SizeDelta().x, 150});
                   }},
        ChangeCase{"VerticalLayoutRowAdded",
                   [](Scene& s, HeadlessBackend&) {
                       kit::MakeImage("Row", *s.list->gameObject, {.size = {0, 90}});
                   }},
        ChangeCase{"VerticalLayoutRowDestroyed",
                   [](Scene& s, HeadlessBackend&) { GameObject::Destroy(s.rows[0]->gameObject); }},
        ChangeCase{"HorizontalLayoutSpacing", [](Scene& s, HeadlessBackend&) { s.row->spacing = 4; }},
        ChangeCase{"ScrollOffset", [](Scene& s, HeadlessBackend&) { s.scroll->SetScrollOffset(500); }},
        ChangeCase{"ScrollEntryResized",
                   [](Scene& s, HeadlessBackend&) {
                       GameObject* second = s.scroll->content->transform.GetChild(1)->gameObject;
                       auto* entry = second->GetComponent<RectTransform>();
                       entry->SetSizeDelta({entry->SizeDelta().x, 300});
                   }},
        ChangeCase{
            "ScrollEntryAdded",
            [](Scene& s,
               HeadlessBackend&) { kit::AddEntry(*s.scroll, "Added", 200)->transform().SetSiblingIndex(0); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace

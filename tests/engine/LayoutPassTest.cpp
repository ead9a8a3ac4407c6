// The layout pass replays its plan while the world's structure holds, laying out only what a
// change marked: whatever a settled world changes afterwards, the next frame must place every
// object where a world built with that change from the start places it, and a settled frame
// lays out none of the rects it has placed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/HorizontalLayout.h"
#include "engine/Tween.h"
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
    // Also the new parent in the "Parent" case, and the one resized above the vertical list.
    GameObject* otherPanel;
    GameObject* hidden;
    VerticalLayout* list;
    // The three rows of the vertical list from top to bottom, 50, 70 and 30 high. The row cases
    // pick them by index.
    std::vector<RectTransform*> rows;
    HorizontalLayout* row;
    ScrollView* scroll;
};

// Needs a living engine, since the objects go into its world. The pointers it returns belong to
// that world and end with it.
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
    // Hidden from the start, so that the activation cases bring in a rect that no earlier pass has
    // placed.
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
    // Twelve entries of 120 make at least 1440 in a view 500 high. The scroll case thus has room
    // for its offset of 500, and some entries lie out of view.
    for (int i = 0; i < 12; ++i) kit::AddEntry(*s.scroll, "Entry " + std::to_string(i), 120);
    return s;
}

// Plain copies, because the results of two worlds are compared after both engines are gone.
struct Placed {
    std::string name;
    glm::vec3 position;
    glm::vec2 size;
};

// What the player sees placed: active objects, and of a scroll view's entries those it shows
// (the others keep whatever place they had when last in view).
void Collect(const GameObject& object, const ScrollView& scroll, std::vector<Placed>& out) {
    // A hidden object drops out with all below it, so switching one on or off shows as a different
    // number of places.
    if (!object.ActiveInHierarchy()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    out.push_back({object.name, object.transform.Position(), rect ? rect->Size() : glm::vec2(0.0f)});
    // The filter applies to direct children of the scroll content only; all other children are
    // followed.
    for (const Transform* child : object.transform.Children())
        if (&object != scroll.content.Get() || scroll.ShowsEntry(child->gameObject->Id()))
            Collect(*child->gameObject, scroll, out);
}

using Change = std::function<void(Scene&, HeadlessBackend&)>;

// Every object's world position and laid-out size some frames after the change, made on a world
// that has laid itself out for a few frames already (settled) or before its first frame (fresh).
std::vector<Placed> PlacesAfter(const Change& change, bool settled, int frames = 2) {
    // Each call has an engine and a world of its own, so the settled and the fresh run share
    // nothing but the change.
    Engine engine(std::make_unique<HeadlessBackend>(glm::ivec2(1080, 2400)));
    auto& headless = *engine.BackendAs<HeadlessBackend>();
    Scene scene = Build();
    if (settled) engine.RunFrames(3);
    // The same change has to work on a world that has run three frames and on one that has run
    // none. A case may therefore not read positions or sizes that only a layout pass fills in.
    change(scene, headless);
    engine.RunFrames(frames);
    std::vector<Placed> places;
    // Has to come before the world is emptied, as the walk reads the living objects.
    for (const GameObject* root : engine.world.Roots()) Collect(*root, *scene.scroll, places);
    engine.world.DestroyAll(false);
    return places;
}

struct ChangeCase {
    const char* name;
    // Called once for each world a test builds, so it must keep no state between calls.
    Change change;
};

class LayoutPassTest : public ::testing::TestWithParam<ChangeCase> {};

// Compares by order as well as by name, since two objects can share a name, as the rows do. The
// count is asserted first because the loop indexes both lists by the length of one.
void ExpectSamePlaces(const std::vector<Placed>& actual, const std::vector<Placed>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << i << " " << expected[i].name);
        EXPECT_EQ(actual[i].name, expected[i].name);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(actual[i].position[axis], expected[i].position[axis], 1e-4f);
        for (int axis = 0; axis < 2; ++axis) EXPECT_NEAR(actual[i].size[axis], expected[i].size[axis], 1e-3f);
    }
}

TEST_P(LayoutPassTest, ASettledWorldPlacesEveryObjectAsAFreshBuildOfTheChange) {
    // The fresh world has no earlier plan to replay, which makes its places the reference. A
    // change that the settled world failed to mark would leave the old places there and differ.
    ExpectSamePlaces(PlacesAfter(GetParam().change, true), PlacesAfter(GetParam().change, false));
}

// A mark that reached the pass a frame late would show the old places for one frame.
TEST_P(LayoutPassTest, TheFrameAfterTheChangeAlreadyShowsItLaidOut) {
    // Both runs are settled worlds; only the number of frames after the change differs, one
    // against two.
    ExpectSamePlaces(PlacesAfter(GetParam().change, true, 1), PlacesAfter(GetParam().change, true, 2));
}

// The reference itself must move, or a stale layout would pass unnoticed.
TEST_P(LayoutPassTest, TheChangeMovesSomething) {
    // The reference without a change, built fresh like the one it is compared with.
    std::vector<Placed> before = PlacesAfter([](Scene&, HeadlessBackend&) {}, false);
    std::vector<Placed> after = PlacesAfter(GetParam().change, false);
    // A different count is movement enough. It also keeps the loop from running, so the index
    // cannot pass the end of the shorter list.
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
        ChangeCase{"ActivatedByAClip",
                   [](Scene& s, HeadlessBackend&) {
                       auto* animator = s.panel->gameObject->AddComponent<Animator>();
                       // One key at time 0 sets the child named "Hidden" active. The clip acts
                       // inside the frame, not before it, so the test of the first frame also
                       // demands that the layout comes after the animator and picks up the new
                       // object.
                       animator->clips.push_back(
                           {.name = "Show",
                            .length = 0.1f,
                            .tracks = {{.path = "Hidden", .property = AnimationTrack::Property::Active,
                                        .keys = {{0.0f, 1.0f}}}}});
                       animator->Play("Show");
                   }},
        ChangeCase{"ParentResizedUnderALayoutGroup",
                   [](Scene& s, HeadlessBackend&) {
                       // The list is anchored to the left half of this panel, so its width shrinks
                       // to 0.8 of what it was, and the rows have to follow although nothing of
                       // the list itself was touched.
                       s.otherPanel->GetComponent<RectTransform>()->SetAnchorMax({0.8f, 0.5f});
                   }},
        ChangeCase{"SiblingOrder",
                   [](Scene& s, HeadlessBackend&) { s.rows[2]->transform().SetSiblingIndex(0); }},
        ChangeCase{"ScreenSize",
                   [](Scene&, HeadlessBackend& h) {
                       // The shape changes and not just the size: width to height goes from 0.45
                       // to 0.5625. A canvas that matches the height becomes 1.25 times as wide in
                       // its own units.
                       h.SetScreenSize({1440, 2560});
                   }},
        ChangeCase{"CanvasScaler",
                   [](Scene& s, HeadlessBackend&) {
                       // The scene is built with 1, matching the height; 0 matches the width
                       // instead.
                       s.canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;
                   }},
        ChangeCase{"CameraMoved",
                   [](Scene& s, HeadlessBackend&) { s.camera->transform().localPosition.x = 3; }},
        ChangeCase{"VerticalLayoutSpacing", [](Scene& s, HeadlessBackend&) { s.list->spacing = 25; }},
        ChangeCase{"VerticalLayoutPadding",
                   [](Scene& s, HeadlessBackend&) { s.list->padding = {.top = 12, .left = 9}; }},
        ChangeCase{"VerticalLayoutRowHeight",
                   [](Scene& s, HeadlessBackend&) {
                       // The width is kept. The row grows from 70 to 150, so the one below it has
                       // to move down by 80.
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
                       // The width is kept again. The second entry grows from 120 to 300, so the
                       // entries after it move on by 180.
                       entry->SetSizeDelta({entry->SizeDelta().x, 300});
                   }},
        ChangeCase{
            "ScrollEntryAdded",
            [](Scene& s,
               HeadlessBackend&) { kit::AddEntry(*s.scroll, "Added", 200)->transform().SetSiblingIndex(0); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// --- what a pass lays out ------------------------------------------------------------------

// A canvas with two panels; the first holds a stretched box with a corner mark in it, the
// second a plain box. Only the canvas is laid out on every pass.
struct Marks {
    RectTransform* panel;
    RectTransform* box;
    RectTransform* mark;
    RectTransform* other;
};

// Five rects in all: the canvas, the panel with box and mark nested one in the other, and the
// other panel beside it. The counts expected below are counts of these.
Marks BuildMarks() {
    kit::MakeCamera();
    GameObject* canvas = kit::MakeCanvas("Canvas", 1);
    GameObject* panel = kit::MakeImage("Panel", *canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}});
    GameObject* box =
        kit::MakeImage("Box", *panel, {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}});
    GameObject* mark =
        kit::MakeImage("Mark", *box, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {20, 20}});
    GameObject* other = kit::MakeImage("Other", *canvas, {.position = {0, 300}});
    return {panel->GetComponent<RectTransform>(), box->GetComponent<RectTransform>(),
            mark->GetComponent<RectTransform>(), other->GetComponent<RectTransform>()};
}

struct MarkCase {
    const char* name;
    std::function<void(Marks&)> change;
    std::size_t laidOut;  // steps the next pass lays out, the canvas's included
};

// Checks how much work a pass does, where the tests above check where things end up. A pass that
// laid out everything each time would satisfy those and fail here.
class LayoutPassMarksTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(LayoutPassMarksTest, APassLaysOutOnlyWhatTheChangeReaches) {
    Engine engine(std::make_unique<HeadlessBackend>(glm::ivec2(1080, 1920)));
    Marks marks = BuildMarks();
    // Lets the first passes place all the rects, so that only the change can have marked any in
    // the pass that is counted.
    engine.RunFrames(3);
    GetParam().change(marks);
    engine.Step();
    // Read straight after the step, because the count is that of the last run alone.
    EXPECT_EQ(engine.world.Layout().StepsLastRun(), GetParam().laidOut);
    engine.Step();
    // A mark is used up by the pass that serves it; one left standing would lay out the same rects
    // again in this frame.
    EXPECT_EQ(engine.world.Layout().StepsLastRun(), 1u) << "the frame after lays out only the canvas";
}

// Moving a panel leaves its children where they are relative to it, so canvas and panel make 2.
// Resizing it changes the space its children are anchored in, so box and mark join them and make
// 4. A new pivot on the box reaches the mark alone, for 3. Hiding the other panel takes it out of
// the walk and leaves 4 of the 5.
INSTANTIATE_TEST_SUITE_P(
    EachChange, LayoutPassMarksTest,
    ::testing::Values(
        MarkCase{"Nothing", [](Marks&) {}, 1},
        MarkCase{"SameValueSetAgain",
                 [](Marks& m) { m.mark->SetAnchoredPosition(m.mark->AnchoredPosition()); },
                 1},
        MarkCase{"LeafMoved", [](Marks& m) { m.mark->SetAnchoredPosition({-4, -4}); }, 2},
        MarkCase{"LeafResized", [](Marks& m) { m.mark->SetSizeDelta({30, 30}); }, 2},
        MarkCase{"PanelMovedKeepsItsChildren", [](Marks& m) { m.panel->SetAnchoredPosition({0, 50}); }, 2},
        MarkCase{"PanelResizedReachesItsSubtree", [](Marks& m) { m.panel->SetSizeDelta({-100, 0}); }, 4},
        MarkCase{"PanelAnchorsReachItsSubtree", [](Marks& m) { m.panel->SetAnchorMax({1, 0.6f}); }, 4},
        MarkCase{"BoxPivotReachesItsMark", [](Marks& m) { m.box->SetPivot({0, 0}); }, 3},
        MarkCase{"AnchorMinOfTheOtherPanel", [](Marks& m) { m.other->SetAnchorMin({0.4f, 0.5f}); }, 2},
        MarkCase{"TwoPanels",
                 [](Marks& m) {
                     // The two marks lie in different branches. The panel and the box between the
                     // canvas and the mark are not laid out, so the count is canvas, other and
                     // mark.
                     m.other->SetAnchoredPosition({0, 200});
                     m.mark->SetAnchoredPosition({-2, 0});
                 },
                 3},
        MarkCase{"ScalerReachesEveryRect",
                 [](Marks& m) {
                     // Marks does not hold the canvas, so it is reached as the panel's parent.
                     GameObject* canvas = m.panel->transform().Parent()->gameObject;
                     canvas->GetComponent<CanvasScaler>()->referenceResolution = {720, 1280};
                 },
                 5},
        MarkCase{"ReparentedWalksTheHierarchy",
                 [](Marks& m) { m.mark->transform().SetParent(&m.other->transform(), false); },
                 5},
        MarkCase{"DeactivatedWalksTheHierarchy", [](Marks& m) { m.other->gameObject->SetActive(false); }, 4},
        MarkCase{"ScreenReshapedReachesEveryRect",
                 [](Marks&) { Engine::Current().BackendAs<HeadlessBackend>()->SetScreenSize({1440, 2000}); },
                 5}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// --- motion over laid-out rects ---------------------------------------------------------------

// Tweens and clips move a laid-out object's local position; the layout leaves it there until
// the rect's own placement changes.
struct MotionCase {
    const char* name;
    // Starts the motion on the other panel, which is placed at (0, 300) beforehand.
    std::function<void(RectTransform&)> start;
    glm::vec2 end;  // the local position the motion leaves
};

class LayoutPassMotionTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(LayoutPassMotionTest, TheLayoutLeavesAMovedRectWhereTheMotionLeftIt) {
    Engine engine(std::make_unique<HeadlessBackend>(glm::ivec2(1080, 1920)));
    Marks marks = BuildMarks();
    engine.RunFrames(3);
    GetParam().start(*marks.other);
    // Runs past the 0.2 seconds that both motions last, so the position read next is the final
    // one.
    engine.RunFrames(30);
    const glm::vec3 moved = marks.other->transform().localPosition;
    EXPECT_NEAR(moved.x, GetParam().end.x, 1e-3f);
    EXPECT_NEAR(moved.y, GetParam().end.y, 1e-3f);
    marks.panel->SetSizeDelta({-100, 0});  // the layout runs, but not for this rect
    engine.RunFrames(2);
    // Exact, unlike the check against the motion's end: a pass that wrote the position again, even
    // to nearly the same value, would show.
    EXPECT_EQ(marks.other->transform().localPosition, moved);
    // Now the rect's own placement changes, and the layout takes over again. The result is the new
    // placement alone, with nothing of the motion added to it.
    marks.other->SetAnchoredPosition({0, 100});
    engine.Step();
    EXPECT_EQ(glm::vec2(marks.other->transform().localPosition), glm::vec2(0, 100));
}

INSTANTIATE_TEST_SUITE_P(
    EachMotion, LayoutPassMotionTest,
    ::testing::Values(MotionCase{"Tween",
                                 [](RectTransform& rect) {
                                     // The target is a whole position, not an offset: from (0,
                                     // 300) to (40, 260).
                                     Tween::MoveLocal(rect.transform(), {40, 260, 0}, 0.2f);
                                 },
                                 {40, 260}},
                      MotionCase{"AnimatorClip",
                                 [](RectTransform& rect) {
                                     auto* animator = rect.gameObject->AddComponent<Animator>();
                                     // The track names no path and so acts on the animator's own
                                     // object. Its last key adds 25 to the x of 0 and leaves y
                                     // alone, which gives the end of (25, 300).
                                     animator->clips.push_back(
                                         {.name = "Nudge",
                                          .length = 0.2f,
                                          .tracks = {{.property = AnimationTrack::Property::OffsetX,
                                                      .keys = {{0.0f, 0.0f}, {0.2f, 25.0f}}}}});
                                     animator->Play("Nudge");
                                 },
                                 {25, 300}}),
    [](const ::testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

}  // namespace

// The vertical layout places a content object's active children top to bottom in each layout
// pass, so added, removed, activated and resized children move the rest at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/DrawList.h"
#include "support/EngineFixture.h"
#include "support/InterfaceKit.h"

using namespace engine;

namespace {

// A 600-unit-wide content under a 1080 x 1920 canvas (one unit a pixel), with three children.
class VerticalLayoutTest : public EngineFixture {
public:
    // Public because the change cases call it from plain functions outside the class. It does not
    // add the child to the children list; a caller that needs it there must push it.
    GameObject* AddChild(float height) { return kit::MakeImage("Child", *content, {.size = {80, height}}); }

protected:
    void SetUp() override {
        kit::MakeCamera();
        GameObject* canvas = kit::MakeCanvas();
        // Anchor and pivot both sit at the top centre, so the content's top edge stays put and a
        // growing height extends downwards. The height starts at 0 and is left to the layout to
        // set.
        content = kit::MakeImage("Content", *canvas, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                                      .pivot = {0.5f, 1}, .size = {600, 0}});
        layout = content->AddComponent<VerticalLayout>();
        layout->spacing = 10;
        // Left and right padding leave 600 - 40 - 60 = 500 units for a stretched child.
        layout->padding = {.top = 20, .bottom = 30, .left = 40, .right = 60};
        for (float height : {100.0f, 50.0f, 200.0f}) children.push_back(AddChild(height));
    }
    // Top and bottom of a child below the content's top edge, and its left and right edges.
    struct Span {
        float top, bottom, left, right;
    };
    // Runs a layout pass before measuring, so a change made just before the call is already in the
    // result. Screen y grows downwards, which makes min.y the top edge.
    Span SpanOf(GameObject* child) {
        DrawList::Layout(engine.world);
        const kit::ScreenRect content_ = kit::ScreenRectOf(engine.world, *content);
        const kit::ScreenRect rect = kit::ScreenRectOf(engine.world, *child);
        return {rect.min.y - content_.min.y, rect.max.y - content_.min.y, rect.min.x - content_.min.x,
                rect.max.x - content_.min.x};
    }
    float ContentHeight() {
        DrawList::Layout(engine.world);
        return content->GetComponent<RectTransform>()->Size().y;
    }

    GameObject* content = nullptr;
    VerticalLayout* layout = nullptr;
    std::vector<GameObject*> children;
};

// Takes the span as auto because Span is a protected nested type that a free function cannot name.
void ExpectSpan(const auto& span, float top, float bottom) {
    EXPECT_NEAR(span.top, top, 0.01f);
    EXPECT_NEAR(span.bottom, bottom, 0.01f);
}

// Each top is the previous bottom plus the spacing of 10: 20 to 120, 130 to 180, 190 to 390. The
// bottom padding of 30 then gives a height of 420, with no spacing after the last child.
TEST_F(VerticalLayoutTest, ChildrenStackFromTheTopWithSpacingAndPadding) {
    ExpectSpan(SpanOf(children[0]), 20, 120);
    ExpectSpan(SpanOf(children[1]), 130, 180);
    ExpectSpan(SpanOf(children[2]), 190, 390);
    EXPECT_FLOAT_EQ(ContentHeight(), 20 + 100 + 10 + 50 + 10 + 200 + 30);
}

TEST_F(VerticalLayoutTest, StretchedChildrenSpanTheWidthInsideThePadding) {
    // The child's own width of 80 is overridden: it runs from the left padding at 40 to 600 - 60 =
    // 540.
    const Span stretched = SpanOf(children[1]);
    EXPECT_NEAR(stretched.left, 40, 0.01f);
    EXPECT_NEAR(stretched.right, 540, 0.01f);
    layout->stretchWidth = false;
    GameObject* narrow = AddChild(10);
    auto* narrowRect = narrow->GetComponent<RectTransform>();
    // Only x is changed, as y belongs to the layout. With stretching off, the layout must leave
    // this x and the width alone.
    narrowRect->SetAnchoredPosition({-100, narrowRect->AnchoredPosition().y});
    const Span kept = SpanOf(narrow);
    EXPECT_NEAR(kept.left, 300 - 100 - 40, 0.01f);  // its own 80 units, centred 100 left of the middle
    EXPECT_NEAR(kept.right, 300 - 100 + 40, 0.01f);
}

TEST_F(VerticalLayoutTest, AnEmptyContentIsAsTallAsItsPadding) {
    // Immediate destruction empties the content before the measurement. What remains is 20 + 30 =
    // 50, without any spacing; the pointers left in children must not be used after this.
    for (GameObject* child : children) GameObject::DestroyImmediate(child);
    EXPECT_FLOAT_EQ(ContentHeight(), 50);
}

struct Change {
    const char* name;
    // A plain function pointer, so a case cannot capture anything and gets the fixture and its
    // child list as arguments.
    void (*apply)(VerticalLayoutTest&, std::vector<GameObject*>&);
    float lastTop;  // where the last child starts after the change
    float height;   // the content's height after it
};
void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class VerticalLayoutChangeTest : public VerticalLayoutTest, public ::testing::WithParamInterface<Change> {};
using Children = std::vector<GameObject*>;

TEST_P(VerticalLayoutChangeTest, TheNextPassMovesTheChildrenBelow) {
    // Without this first pass the change would be part of the initial layout, and a layout that
    // failed to update afterwards would go unnoticed.
    SpanOf(children[2]);  // laid out once before the change
    GetParam().apply(*this, children);
    // Reads the last entry of the list, so a case that adds or reorders children must keep the
    // list in layout order.
    EXPECT_NEAR(SpanOf(children.back()).top, GetParam().lastTop, 0.01f);
    EXPECT_FLOAT_EQ(ContentHeight(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, VerticalLayoutChangeTest,
    ::testing::Values(
        Change{"ChildGrows", [](VerticalLayoutTest&, Children& c) {
                   auto* rect = c[0]->GetComponent<RectTransform>();
                   // Growing from 100 to 300 pushes everything below down by 200: the last top
                   // goes from 190 to 390 and the height from 420 to 620.
                   rect->SetSizeDelta({rect->SizeDelta().x, 300});
               }, 390, 620},
        Change{"ChildDeactivated", [](VerticalLayoutTest&, Children& c) { c[1]->SetActive(false); }, 130, 360},
        Change{"ChildDestroyed",
               [](VerticalLayoutTest&, Children& c) {
                   // Destroy only marks the child and DestroyMarked removes it. Its 50 units and
                   // one spacing go, so the last top is 190 - 60 = 130 and the height 360. The
                   // case that only marks expects the same numbers: a marked child already takes
                   // no room.
                   GameObject::Destroy(c[1]);
                   Engine::Current().world.DestroyMarked();
               },
               130, 360},
        Change{"ChildMarkedForDestruction", [](VerticalLayoutTest&, Children& c) { GameObject::Destroy(c[1]); }, 130, 360},
        Change{"ChildAdded", [](VerticalLayoutTest& test, Children& c) { c.push_back(test.AddChild(70)); }, 400, 500},
        Change{"ChildMovedToTheTop",
               [](VerticalLayoutTest&, Children& c) {
                   // The order becomes 200, 100, 50, so the last child starts at 20 + 200 + 10 +
                   // 100 + 10 = 340 while the height stays 420. The two swaps put the list in that
                   // same order.
                   c[2]->transform.SetSiblingIndex(0);
                   std::swap(c[0], c[2]);
                   std::swap(c[1], c[2]);
               },
               340, 420}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

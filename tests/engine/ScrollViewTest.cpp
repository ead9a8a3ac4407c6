// The scroll view through the headless backend, frame by frame: drags against clicks, flings,
// the elastic ends, the wheel, clipped clicks, culling and scrolling an entry into view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/ScrollView.h"
#include "support/EngineFixture.h"
#include "support/InterfaceKit.h"

using namespace engine;

namespace {

// With 200 units each, the 250 entries make the content 50000 units tall, fifty times the
// viewport.
constexpr int kEntries = 250;
constexpr float kEntryHeight = 200;
constexpr float kViewHeight = 1000;  // five entries show at a time
// 250 * 200 - 1000 = 49000, the offset at which the last entry's bottom meets the viewport's
// bottom edge.
constexpr float kMaxOffset = kEntries * kEntryHeight - kViewHeight;
// This comes to 19.2 pixels, so a pointer moving in steps of 10 passes it on its second step.
constexpr float kThreshold = 0.01f * 1920;  // the default click threshold on this screen

// A 1080 x 1920 screen and canvas (a unit a pixel); the viewport is 800 x 1000 in the middle,
// from y 460 to 1460 on screen, and lists 250 entries 200 units tall.
class ScrollViewTest : public EngineFixture {
protected:
    void SetUp() override {
        kit::MakeCamera();
        canvas = kit::MakeCanvas();
        scroll = kit::MakeScrollView("List", *canvas, {.size = {800, kViewHeight}});
        for (int i = 0; i < kEntries; ++i) {
            Button* entry = kit::AddEntry(*scroll, "Entry " + std::to_string(i), kEntryHeight);
            // i is captured by value because the loop variable is gone when a click arrives; this
            // gives the listener the fixture's own list to append to.
            entry->onClick.AddListener([this, i] { clicks.push_back(i); });
            entries.push_back(entry->gameObject);
        }
        // One frame runs before the test body, so tests start from a list that has already been
        // through a frame.
        Step();
    }

    // The screen point at a distance below the viewport's top edge.
    static glm::vec2 At(float belowTop, float x = 0) { return {540 + x, 460 + belowTop}; }
    // The event is only queued here. It reaches the scroll view in the next Step(), so every event
    // that needs a frame of its own is followed by one.
    void Pointer(PointerEvent::Phase phase, glm::vec2 screen) { headless.QueuePointer({phase, screen}); }
    void Tap(glm::vec2 screen) {
        Pointer(PointerEvent::Phase::Down, screen);
        Step();
        Pointer(PointerEvent::Phase::Up, screen);
        Step();
    }
    // Down at from, then `steps` frames moving evenly to to, then `hold` still frames, then up.
    void Drag(glm::vec2 from, glm::vec2 to, int steps, int hold = 0) {
        Pointer(PointerEvent::Phase::Down, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division in floating point; with two ints the fraction would be 0
            // until the last step. From 900 to 500 in 4 steps the pointer visits 800, 700, 600 and
            // 500.
            Pointer(PointerEvent::Phase::Move, from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        // Still frames let the measured speed die away, so a drag with a hold ends without a
        // fling. Tests that want a fling leave hold at 0.
        Step(hold);
        Pointer(PointerEvent::Phase::Up, to);
        Step();
    }
    // Frames until the content is still (at most limit); -1 when it never is.
    int FramesToRest(int limit = 600) {
        // The check comes before the step, so a list already at rest gives 0 and no frame is run.
        for (int frame = 0; frame < limit; ++frame) {
            if (!scroll->IsMoving()) return frame;
            Step();
        }
        return -1;
    }
    std::set<std::string> DrawnEntries() {
        // The draw list is built from the current rectangles, so the layout has to run first for
        // changes made since the last frame to count.
        DrawList::Layout(engine.world);
        std::set<std::string> drawn;
        // Each drawn graphic is followed up through its parents to the direct child of the content
        // it belongs to. An entry drawn as several graphics enters the set once, and graphics
        // outside the content add nothing.
        for (const DrawItem& item : DrawList::Build(engine.world, Camera::Main()))
            for (const Transform* t = &item.graphic->gameObject->transform; t; t = t->Parent())
                if (t->Parent() == &scroll->content->transform) drawn.insert(t->gameObject->name);
        return drawn;
    }
    // The entry's top below the viewport's top edge, in canvas units.
    float EntryTop(int index) {
        // Screen y grows downwards and a unit is a pixel here, so subtracting the viewport's top
        // edge is enough. A negative result means the entry begins above the viewport.
        return kit::ScreenRectOf(engine.world, *entries[index]).min.y - 460;
    }

    GameObject* canvas = nullptr;
    ScrollView* scroll = nullptr;
    // entries[i] is the object named "Entry i". Destroying an entry does not remove it from this
    // list, so a test must not use such a pointer once the frame has ended.
    std::vector<GameObject*> entries;
    // Entry indices in the order their clicks arrived; a double click would show up as a repeated
    // index.
    std::vector<int> clicks;
};

// --- drag against click -----------------------------------------------------------------------

struct PressCase {
    const char* name;
    glm::vec2 move;   // how far the pointer travels while down, in pixels
    bool clicks;
    // Whether the offset differs from 0 once the pointer is up.
    bool scrolls;
};
// GoogleTest finds this overload by argument type and prints the case's name on a failure instead
// of its raw bytes.
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class ScrollViewPressTest : public ScrollViewTest, public ::testing::WithParamInterface<PressCase> {};

// The press lands on entry 1, which covers 200 to 400 below the top. Travel in either direction
// costs the press its click, but only vertical travel changes the offset: the sideways case
// expects neither a click nor a scroll.
TEST_P(ScrollViewPressTest, APressStaysAClickUntilItMovesPastTheThreshold) {
    const glm::vec2 from = At(300);  // entry 1
    // The ten still frames take a fling out of the picture, so the offset comes from the drag
    // alone.
    Drag(from, from + GetParam().move, 4, 10);
    EXPECT_EQ(clicks, GetParam().clicks ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(scroll->ScrollOffset() != 0, GetParam().scrolls) << scroll->ScrollOffset();
    EXPECT_FALSE(entries[1]->GetComponent<Button>()->IsPressed());
}

// The short cases travel 17.2 and 39.2 pixels, to either side of the 19.2 threshold. The 39.2 are
// covered in steps of 9.8, so the second step, at 19.6, already passes it. The long drag ends 200
// pixels above the viewport, so it also covers a finger that leaves the list.
INSTANTIATE_TEST_SUITE_P(
    Moves, ScrollViewPressTest,
    ::testing::Values(PressCase{"Still", {0, 0}, true, false},
                      PressCase{"WithinTheThreshold", {0, -(kThreshold - 2)}, true, false},
                      PressCase{"WithinTheThresholdAndBack", {kThreshold - 2, 0}, true, false},
                      PressCase{"PastTheThresholdUp", {0, -(kThreshold + 20)}, false, true},
                      PressCase{"PastTheThresholdSideways", {kThreshold + 20, 0}, false, false},
                      PressCase{"ALongDrag", {0, -500}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The pixels spent on reaching the threshold are not scrolled. The finger travels 500 in all, but
// the drag begins at 780, so the offset ends at 480 and the list does not jump when the drag
// starts.
TEST_F(ScrollViewTest, ADraggedListFollowsTheFingerFromWhereTheThresholdWasPassed) {
    Pointer(PointerEvent::Phase::Down, At(800));
    Step();
    for (float y = 790; y >= 300; y -= 10) {  // passes the threshold at 780
        Pointer(PointerEvent::Phase::Move, At(y));
        Step();
        // 800 - 19.2 is 780.8, so only the first move, to 790, may still be without a drag.
        EXPECT_TRUE(scroll->IsDragging() || y > 800 - kThreshold) << y;
    }
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 780 - 300);
    // The press began on entry 4. Once it turns into a drag the button has to let go, even though
    // the finger is still down.
    EXPECT_TRUE(entries[4]->GetComponent<Button>()->IsPressed() == false);
    Step(10);  // held still: no speed left for a fling
    Pointer(PointerEvent::Phase::Up, At(300));
    Step(30);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 480);
    EXPECT_FALSE(scroll->IsMoving());
    EXPECT_TRUE(clicks.empty());
}

// --- fling --------------------------------------------------------------------------------

TEST_F(ScrollViewTest, AFlingGlidesOnSlowingDownAndComesToRest) {
    Drag(At(900), At(500), 4);  // 100 pixels a frame: 6000 units a second
    const float released = scroll->ScrollOffset();
    const float speed = scroll->Velocity();
    // The release frame already glides one frame on.
    const float decay = std::pow(scroll->decelerationRate, 1.0f / 60);
    // The speed shrinks by the same factor each frame, the 60th root of the rate, so that 60
    // frames multiply up to exactly one decelerationRate.
    EXPECT_NEAR(speed, 6000 * decay, 1);
    std::vector<float> steps;
    float last = released;
    // The cap ends the loop even if the list never settles; the assertion after it then reports
    // that case.
    while (scroll->IsMoving() && steps.size() < 1000) {
        Step();
        steps.push_back(scroll->ScrollOffset() - last);
        last = scroll->ScrollOffset();
    }
    ASSERT_LT(steps.size(), 1000u);
    // Read backwards the steps must ascend, so read forwards none is longer than the one before
    // it.
    EXPECT_TRUE(std::is_sorted(steps.rbegin(), steps.rend())) << "each frame glides less than the one before";
    // Given the order just checked, a positive last step means that every step was positive and
    // the list never moved back.
    EXPECT_GT(steps.back(), 0);
    // A speed decaying by decelerationRate each second travels about speed / ln(1 / rate).
    EXPECT_NEAR(last - released, speed / std::log(1 / scroll->decelerationRate), 0.05f * 6000 / 2);
    EXPECT_FALSE(scroll->IsMoving());
    // An exponential decay only approaches zero, so an exact 0 here shows that the glide is cut
    // off at its end.
    EXPECT_EQ(scroll->Velocity(), 0);
}

// The finger covers 260 pixels in ten frames, which would average 1560 units a second. The
// expected speed is 600, that of the last six frames of 10 pixels each, so the fast start must
// have dropped out of the measurement by the release.
TEST_F(ScrollViewTest, AFlingSetsTheSpeedOfTheLastMomentsOnly) {
    Pointer(PointerEvent::Phase::Down, At(900));
    Step();
    for (float y : {850.0f, 800.0f, 750.0f, 700.0f}) {  // 50 pixels a frame at first...
        Pointer(PointerEvent::Phase::Move, At(y));
        Step();
    }
    for (int i = 1; i <= 6; ++i) {  // ... then 10
        Pointer(PointerEvent::Phase::Move, At(700 - 10.0f * i));
        Step();
    }
    // The release is at the place of the last move, so it adds no travel of its own.
    Pointer(PointerEvent::Phase::Up, At(640));
    Step();
    EXPECT_NEAR(scroll->Velocity(), 600 * std::pow(scroll->decelerationRate, 1.0f / 60), 1);
}

TEST_F(ScrollViewTest, APressOnAFlingingListStopsItAndClicksNothing) {
    Drag(At(900), At(500), 4);
    Step(5);
    // Without this a fling that had already ended would make the tap an ordinary click, and the
    // failure below would mislead.
    ASSERT_TRUE(scroll->IsMoving());
    Tap(At(500));
    const float stopped = scroll->ScrollOffset();
    Step(30);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), stopped);
    EXPECT_TRUE(clicks.empty());
    // Only the number of clicks is checked, since the entry under the finger depends on how far
    // the list glided.
    Tap(At(500));  // at rest, the same tap clicks
    EXPECT_EQ(clicks.size(), 1u);
}

// --- the elastic ends ------------------------------------------------------------------------

struct PullCase {
    const char* name;
    float startOffset;
    float pull;       // pixels the finger moves: positive down (past the top)
    float end;        // the offset it springs back to
};
void PrintTo(const PullCase& c, std::ostream* out) { *out << c.name; }

class ScrollViewPullTest : public ScrollViewTest, public ::testing::WithParamInterface<PullCase> {};

// Both cases begin exactly at an end and pull beyond it by 400 pixels in ten moves of 40, so the
// first move already passes the threshold. The stretch must lie between 20 and 0.75 * (400 - 19.2)
// = 285.6 units.
TEST_P(ScrollViewPullTest, PastAnEndTheContentStretchesAndSpringsBack) {
    const PullCase& c = GetParam();
    scroll->SetScrollOffset(c.startOffset);
    Step();
    Pointer(PointerEvent::Phase::Down, At(500));
    Step();
    for (int i = 1; i <= 10; ++i) {
        Pointer(PointerEvent::Phase::Move, At(500 + c.pull * i / 10));
        Step();
    }
    // The absolute value serves both ends: past the top the offset is negative, past the bottom it
    // exceeds 49000.
    const float stretched = std::abs(scroll->ScrollOffset() - c.end);
    EXPECT_GT(stretched, 20);
    EXPECT_LT(stretched, 0.75f * (std::abs(c.pull) - kThreshold)) << "the content moves less than the finger";
    // Holding still removes the drag's speed, so what follows the release is the spring alone.
    Step(10);
    Pointer(PointerEvent::Phase::Up, At(500 + c.pull));
    Step();
    const int frames = FramesToRest();
    // The lower bound rules out a jump straight back to the end.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 60) << "springs back within a second";
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Ends, ScrollViewPullTest,
                         ::testing::Values(PullCase{"Top", 0, 400, 0},
                                           PullCase{"Bottom", kMaxOffset, -400, kMaxOffset}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, AFlingIntoTheTopOvershootsAndSettlesExactlyThere) {
    scroll->SetScrollOffset(300);
    Step();
    // The first move of 100 passes the threshold and the other three bring the offset from 300 to
    // about 0. The list is therefore released near the top at full speed and runs over it.
    Drag(At(300), At(700), 4);
    float least = scroll->ScrollOffset();
    for (int i = 0; i < 120; ++i) {
        Step();
        // The overshoot lasts only a few frames, so the lowest offset is gathered frame by frame
        // over two seconds.
        least = std::min(least, scroll->ScrollOffset());
    }
    EXPECT_LT(least, -10);
    // Even a fast fling may not uncover more than half the viewport, 500 units.
    EXPECT_GT(least, -kViewHeight / 2);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
    EXPECT_FALSE(scroll->IsMoving());
}

// --- the wheel -------------------------------------------------------------------------------

TEST_F(ScrollViewTest, EachWheelNotchEasesTheListByTheWheelStep) {
    // The wheel acts on what lies under the pointer, so the pointer is placed over the list before
    // the notches are queued.
    Pointer(PointerEvent::Phase::Move, At(500));
    headless.QueueWheel(-2);  // towards the player: down the list
    Step();
    Step();
    EXPECT_GT(scroll->ScrollOffset(), 0);
    EXPECT_LT(scroll->ScrollOffset(), 2 * scroll->wheelStep) << "eases, does not jump";
    EXPECT_TRUE(scroll->IsMoving());
    Step(30);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 2 * scroll->wheelStep);
    EXPECT_FALSE(scroll->IsMoving());
    // Five notches up from two notches down would end three above the top; the list has to stop at
    // 0.
    headless.QueueWheel(5);  // up, further than the top
    Step(30);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
    // A notch down is used for this check because at offset 0 a notch up would change nothing in
    // any case.
    Pointer(PointerEvent::Phase::Move, At(-100));  // above the viewport
    headless.QueueWheel(-1);
    Step(30);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
}

TEST_F(ScrollViewTest, TheWheelStopsAtTheBottom) {
    // The list starts 100 units short of the end, so the three notches ask for more than is left.
    scroll->SetScrollOffset(kMaxOffset - 100);
    Pointer(PointerEvent::Phase::Move, At(500));
    headless.QueueWheel(-3);
    Step(40);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), kMaxOffset);
}

// --- clipping and culling --------------------------------------------------------------------

TEST_F(ScrollViewTest, OnlyThePartOfAnEntryInsideTheViewportTakesClicks) {
    scroll->SetScrollOffset(100);  // entry 5 lies from 900 to 1100 below the viewport's top
    Step();
    // The point is inside entry 5's rectangle but below the viewport's bottom edge at 1000, so it
    // has to miss.
    Tap(At(1050));
    EXPECT_TRUE(clicks.empty());
    Tap(At(950));
    EXPECT_EQ(clicks, std::vector<int>{5});
    // Entry 0 now covers -100 to 100, so only the clipping keeps this tap from reaching it.
    Tap(At(-50));  // above the viewport, where entry 0 lies
    EXPECT_EQ(clicks, std::vector<int>{5});
}

TEST_F(ScrollViewTest, OnlyEntriesMeetingTheViewportAreDrawnAndLaidOutInDetail) {
    // Five entries fill 0 to 1000 exactly. Entry 5 begins at 1000 and only touches the edge, which
    // does not count as meeting the viewport.
    EXPECT_EQ(DrawnEntries(), (std::set<std::string>{"Entry 0", "Entry 1", "Entry 2", "Entry 3", "Entry 4"}));
    // The position of an entry's "Mark" child tells whether the layout went inside the entry: x is
    // 30 once it has been laid out and 0 before.
    const auto markOf = [this](int i) { return entries[i]->transform.Find("Mark"); };
    EXPECT_FLOAT_EQ(markOf(3)->localPosition.x, 30);
    EXPECT_FLOAT_EQ(markOf(200)->localPosition.x, 0) << "an entry out of view is not laid out inside";
    // The offset is 39900, so the viewport covers 39900 to 40900. Entries 199 and 204 each show
    // one half, which makes six entries instead of five.
    scroll->SetScrollOffset(200 * kEntryHeight - 100);
    Step();
    EXPECT_EQ(DrawnEntries(),
              (std::set<std::string>{"Entry 199", "Entry 200", "Entry 201", "Entry 202", "Entry 203", "Entry 204"}));
    EXPECT_FLOAT_EQ(markOf(200)->localPosition.x, 30);
}

TEST_F(ScrollViewTest, AListRebuiltWithinOneFrameShowsOnlyItsNewEntries) {
    scroll->SetScrollOffset(1000);
    Step();
    // Destroy only marks the old entries. They still exist when the layout below runs, which has
    // to pass over them or the new ones would be placed far down the content.
    for (GameObject* entry : entries) GameObject::Destroy(entry);
    for (int i = 0; i < 20; ++i) kit::AddEntry(*scroll, "New " + std::to_string(i), kEntryHeight);
    DrawList::Layout(engine.world);  // as the frame's render sees it, before the end-of-frame destruction
    // Twenty entries make 4000 units, so offset 1000 is still in range and the view covers 1000 to
    // 2000, which is New 5 to New 9.
    EXPECT_EQ(DrawnEntries(), (std::set<std::string>{"New 5", "New 6", "New 7", "New 8", "New 9"}));
    Step();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 1000) << "the view stays where the player left it";
}

TEST_F(ScrollViewTest, ClippedItemsCarryTheViewportsRectOnScreen) {
    DrawList::Layout(engine.world);
    int clipped = 0;
    for (const DrawItem& item : DrawList::Build(engine.world, Camera::Main())) {
        if (!item.graphic->gameObject->transform.IsChildOf(&scroll->transform())) continue;
        ASSERT_TRUE(item.clipped);
        // The viewport is 800 wide around x 540, hence 140 to 940.
        EXPECT_NEAR(item.clipMin.x, 140, 0.01f);
        EXPECT_NEAR(item.clipMin.y, 460, 0.01f);
        EXPECT_NEAR(item.clipMax.x, 940, 0.01f);
        EXPECT_NEAR(item.clipMax.y, 1460, 0.01f);
        ++clipped;
    }
    // Guards against a loop that skipped every item and so checked nothing.
    EXPECT_GT(clipped, 0);
}

// --- placing the list by code -----------------------------------------------------------------

struct IntoViewCase {
    const char* name;
    float startOffset;
    // Index of the entry to be shown.
    int entry;
    // The offset expected afterwards.
    float offset;
};
void PrintTo(const IntoViewCase& c, std::ostream* out) { *out << c.name; }

class ScrollViewIntoViewTest : public ScrollViewTest, public ::testing::WithParamInterface<IntoViewCase> {};

TEST_P(ScrollViewIntoViewTest, ScrollsTheLeastThatShowsTheWholeEntry) {
    const IntoViewCase& c = GetParam();
    scroll->SetScrollOffset(c.startOffset);
    Step();
    // The object passed is a child of the entry, yet the whole entry has to come into view.
    scroll->ScrollIntoView(entries[c.entry]->transform.Find("Mark")->gameObject);  // inside the entry
    Step();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), c.offset);
    // Together these two lines keep the entry's top and bottom within the viewport; the 0.01
    // allows for rounding in the screen rectangles.
    EXPECT_GE(EntryTop(c.entry), -0.01f);
    EXPECT_LE(EntryTop(c.entry) + kEntryHeight, kViewHeight + 0.01f);
}

// Entry 100 ends at 20200, so it reaches the bottom edge at offset 19200. Entry 20 starts at 4000
// and is brought to the top edge. At offset 150 the view covers 150 to 1150: entry 0 is cut off
// and needs offset 0, while entry 3, from 600 to 800, needs no scrolling.
INSTANTIATE_TEST_SUITE_P(
    Entries, ScrollViewIntoViewTest,
    ::testing::Values(IntoViewCase{"BelowComesUpToTheBottomEdge", 0, 100, 101 * kEntryHeight - kViewHeight},
                      IntoViewCase{"AboveComesDownToTheTopEdge", 30000, 20, 20 * kEntryHeight},
                      IntoViewCase{"PartlyShownComesWhollyIn", 150, 0, 0},
                      IntoViewCase{"AlreadyShownStaysPut", 150, 3, 150},
                      IntoViewCase{"TheLastGoesToTheEnd", 0, kEntries - 1, kMaxOffset}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, AnEntryMadeThisFrameCanBeScrolledIntoView) {
    Button* added = kit::AddEntry(*scroll, "Added", kEntryHeight);
    // No frame has run since the entry was added, so the request has to work for an entry that no
    // frame has placed yet. The content grows to 50200, which moves the end to 49200.
    scroll->ScrollIntoView(added->gameObject);
    Step();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), kMaxOffset + kEntryHeight);
    EXPECT_TRUE(DrawnEntries().contains("Added"));
}

TEST_F(ScrollViewTest, TheOffsetSetByCodeIsClampedToTheContent) {
    // The first pair spells out its type, and the plain braces after it take theirs from it.
    for (const auto& [asked, kept] : {std::pair{-50.0f, 0.0f}, {1e9f, kMaxOffset}, {1234.0f, 1234.0f}}) {
        scroll->SetScrollOffset(asked);
        // The limit applies at once, without the elastic stretch that a finger gets; the second
        // check shows that the next frame leaves the value alone.
        EXPECT_FLOAT_EQ(scroll->ScrollOffset(), kept) << asked;
        Step();
        EXPECT_FLOAT_EQ(scroll->ScrollOffset(), kept) << asked;
    }
}

TEST_F(ScrollViewTest, ShorterContentPullsTheOffsetBackIntoRange) {
    scroll->SetScrollOffset(kMaxOffset);
    Step();
    // A hundred entries stay active, 20000 units, so the end moves from 49000 to 19000 and the
    // offset is suddenly 30000 too far.
    for (int i = 100; i < kEntries; ++i) entries[i]->SetActive(false);
    Step();
    EXPECT_TRUE(scroll->IsMoving()) << "springs back, does not jump";
    EXPECT_LE(FramesToRest(), 60);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 100 * kEntryHeight - kViewHeight);
}

// --- the scroll bar ------------------------------------------------------------------------

TEST_F(ScrollViewTest, TheScrollBarShowsWhileTheListMovesAndFadesAfter) {
    // Find returns the bar although it is inactive, so one lookup serves the whole test.
    GameObject* bar = scroll->transform().Find("Scrollbar")->gameObject;
    EXPECT_FALSE(bar->ActiveSelf());
    Pointer(PointerEvent::Phase::Down, At(800));
    Step();
    Pointer(PointerEvent::Phase::Move, At(600));
    Step(3);
    EXPECT_TRUE(bar->ActiveSelf());
    const kit::ScreenRect rect = kit::ScreenRectOf(engine.world, *bar);
    EXPECT_GT(rect.min.x, 900) << "at the right edge";
    EXPECT_LE(rect.max.x, 940);
    // In proportion to what is shown, the bar would be 1000 * 1000 / 50000 = 20 units tall; the
    // limit leaves room for a longer one.
    EXPECT_LT(rect.max.y - rect.min.y, 100) << "thin and short for a long list";
    Pointer(PointerEvent::Phase::Up, At(600));
    // Half a second after the list has come to rest the bar is still there; a further second later
    // it must be gone.
    Step(FramesToRest() + 30);
    EXPECT_TRUE(bar->ActiveSelf()) << "stays a moment after the list stops";
    Step(60);
    EXPECT_FALSE(bar->ActiveSelf());
}

TEST_F(ScrollViewTest, AListThatFitsNeitherScrollsNorShowsABar) {
    // Three entries make 600 units, less than the viewport's 1000, so the only resting offset is
    // 0.
    for (int i = 3; i < kEntries; ++i) GameObject::Destroy(entries[i]);
    Step();
    Drag(At(800), At(200), 6, 10);
    EXPECT_TRUE(scroll->IsMoving()) << "an elastic pull still answers the finger";
    EXPECT_LE(FramesToRest(), 60);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
    EXPECT_FALSE(scroll->transform().Find("Scrollbar")->gameObject->ActiveSelf());
}

}  // namespace

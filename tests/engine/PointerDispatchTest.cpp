/*
 * Sends pointer events at canvas points to a headless engine and counts which buttons are clicked.
 * Events are only queued, and the next Step hands them out, so the number of Steps between a press
 * and its release decides whether they share a frame. The first tests cover what lies over a
 * button, what refuses interaction and where a press may end. The later ones make a button in the
 * middle of a frame and check from which frame on it takes clicks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "engine/CanvasGroup.h"
#include "support/EngineFixture.h"
#include "support/InterfaceKit.h"
#include "support/Probe.h"

using namespace engine;

// The canvas is 1080 x 1920 units on a 1080 x 1920 screen: canvas (x, y) is pixel (540 + x, 960 - y).
class PointerDispatchTest : public EngineFixture {
protected:
    void SetUp() override {
        kit::MakeCamera();
        canvas = kit::MakeCanvas();
    }
    // The count belongs to the name, not to the button, so two buttons of the same name add to one
    // count. With the default size, a button at (0, 0) takes a press at (90, 90) but not one at
    // (300, 0).
    Button* AddButton(const std::string& name, GameObject& parent, glm::vec2 position,
                      glm::vec2 size = {200, 200}) {
        Button* button = kit::MakeButton(name, parent, {.size = size, .position = position});
        // Copies the name, because the listener lives on after the parameter is gone.
        button->onClick.AddListener([this, name] { ++clicks[name]; });
        return button;
    }
    // Canvas y grows upwards and pixel y downwards, hence the minus: (60, -40) becomes pixel (600,
    // 1000).
    static glm::vec2 Pixel(glm::vec2 canvasPoint) { return {540 + canvasPoint.x, 960 - canvasPoint.y}; }
    void Pointer(PointerEvent::Phase phase, glm::vec2 canvasPoint) {
        headless.QueuePointer({phase, Pixel(canvasPoint)});
    }
    // Takes two frames, so the button is held at the end of the first. Use it where the frame of
    // the click doesn't matter.
    void Tap(glm::vec2 canvasPoint) {
        Pointer(PointerEvent::Phase::Down, canvasPoint);
        Step();
        Pointer(PointerEvent::Phase::Up, canvasPoint);
        Step();
    }
    // Looking up a name not clicked yet inserts a zero, which is why this can't be const.
    int Clicks(const std::string& name) { return clicks[name]; }

    GameObject* canvas = nullptr;
    std::map<std::string, int> clicks;
};

TEST_F(PointerDispatchTest, AButtonIsHeldWhilePressedAndClickedOnRelease) {
    Button* play = AddButton("Play", *canvas, {0, 0});
    Pointer(PointerEvent::Phase::Down, {60, -40});
    Step();
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(Clicks("Play"), 0);
    Pointer(PointerEvent::Phase::Up, {60, -40});
    Step();
    EXPECT_FALSE(play->IsPressed());
    EXPECT_EQ(Clicks("Play"), 1);
    Tap({300, 0});  // beside it
    EXPECT_EQ(Clicks("Play"), 1);
}

TEST_F(PointerDispatchTest, ADialoguesScrimTakesClicksMeantForWhatLiesBelowIt) {
    AddButton("Play", *canvas, {0, 0});
    GameObject* dialogue = kit::MakeScrim("Dialogue", *canvas);  // its dark backdrop covers the screen
    // A child of the dialogue, so it lies above the backdrop that covers Play and can still be
    // clicked.
    AddButton("Close", *dialogue, {0, -500});
    Tap({0, 0});
    EXPECT_EQ(Clicks("Play"), 0);
    Tap({0, -500});
    EXPECT_EQ(Clicks("Close"), 1);
    // An inactive scrim no longer covers anything, so the same tap now reaches Play for the first
    // time.
    dialogue->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(Clicks("Play"), 1);
}

TEST_F(PointerDispatchTest, OnlyRaycastTargetsCoverAButton) {
    AddButton("Play", *canvas, {0, 0});
    GameObject* label = kit::MakeScrim("Label", *canvas);
    // The image still covers the whole screen; only its part in the pointer test is switched off.
    label->GetComponent<Image>()->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(Clicks("Play"), 1);
}

TEST_F(PointerDispatchTest, PressingOneButtonAndReleasingOnAnotherClicksNeither) {
    AddButton("Left", *canvas, {-300, 0});
    AddButton("Right", *canvas, {300, 0});
    // Left to right, right to left, and right to an empty spot at (0, 600).
    for (const auto& [from, to] :
         {std::pair{glm::vec2(-300, 0), glm::vec2(300, 0)}, std::pair{glm::vec2(300, 0), glm::vec2(-300, 0)},
          std::pair{glm::vec2(300, 0), glm::vec2(0, 600)}}) {
        Pointer(PointerEvent::Phase::Down, from);
        Step();
        // The pointer arrives in a frame of its own, so the release is not the first event at the
        // new place.
        Pointer(PointerEvent::Phase::Move, to);
        Step();
        Pointer(PointerEvent::Phase::Up, to);
        Step();
    }
    EXPECT_EQ(Clicks("Left"), 0);
    EXPECT_EQ(Clicks("Right"), 0);
}

TEST_F(PointerDispatchTest, AReleaseOverTheButtonsOwnIconStillClicksIt) {
    Button* play = AddButton("Play", *canvas, {0, 0});
    kit::MakeImage("Icon", *play->gameObject, {.size = {80, 80}});
    // The icon reaches 40 units from the centre, so this press at (90, 90) meets the button's own
    // image, while the release at (0, 0) meets the icon. Both have to count as the same button.
    Pointer(PointerEvent::Phase::Down, {90, 90});
    Step();
    Pointer(PointerEvent::Phase::Up, {0, 0});
    Step();
    EXPECT_EQ(Clicks("Play"), 1);
}

TEST_F(PointerDispatchTest, ButtonsThatRefuseInteractionGetNothing) {
    struct Case {
        const char* what;
        bool buttonInteractable;
        bool panelInteractable;
        bool rootInteractable;
    };
    // Each case switches off exactly one of the three flags, so any one of them must be enough to
    // refuse the click.
    for (const Case& c :
         {Case{"the button itself", false, true, true}, Case{"its panel's group", true, false, true},
          Case{"a group further up", true, true, false}}) {
        SCOPED_TRACE(c.what);
        GameObject* root = kit::MakeScrim("Root", *canvas);
        // Keeps this full-screen image out of the pointer test, so that a missing click comes from
        // the flags and not from a cover.
        root->GetComponent<Image>()->raycastTarget = false;
        root->AddComponent<CanvasGroup>()->interactable = c.rootInteractable;
        GameObject* panel = kit::MakeScrim("Panel", *root);
        panel->GetComponent<Image>()->raycastTarget = false;
        panel->AddComponent<CanvasGroup>()->interactable = c.panelInteractable;
        Button* button = AddButton("Button", *panel, {0, 0});
        button->interactable = c.buttonInteractable;
        Tap({0, 0});
        EXPECT_EQ(Clicks("Button"), 0);
        EXPECT_FALSE(button->IsPressed());
        // Clears the whole subtree, so the next case does not find an old button at the same spot.
        GameObject::DestroyImmediate(root);
    }
}

TEST_F(PointerDispatchTest, AGroupThatLetsThePointerThroughUncoversWhatLiesBehind) {
    AddButton("Play", *canvas, {0, 0});
    GameObject* overlay = kit::MakeScrim("Overlay", *canvas);
    CanvasGroup* group = overlay->AddComponent<CanvasGroup>();
    Tap({0, 0});
    EXPECT_EQ(Clicks("Play"), 0);
    // The image is still a raycast target; the group's flag alone lets the pointer through.
    group->blocksPointer = false;
    Tap({0, 0});
    EXPECT_EQ(Clicks("Play"), 1);
}

TEST_F(PointerDispatchTest, AButtonDestroyedWhileHeldIsNeverClicked) {
    Button* play = AddButton("Play", *canvas, {0, 0});
    Pointer(PointerEvent::Phase::Down, {0, 0});
    Step();
    GameObject::DestroyImmediate(play->gameObject);
    // Same name, place and count as the destroyed one, so a release wrongly credited to the
    // newcomer would show. The press belonged to the old object.
    AddButton("Play", *canvas, {0, 0});
    Pointer(PointerEvent::Phase::Up, {0, 0});
    Step();
    EXPECT_EQ(Clicks("Play"), 0);
}

TEST_F(PointerDispatchTest, ADownAndAnUpInOneFrameAreBothSeenAndClick) {
    AddButton("Play", *canvas, {0, 0});
    auto* recorder = GameObject::Create("Recorder")->AddComponent<kit::PointerRecorder>();
    // An idle frame, recorded as frames[0]. The tap then lands in frames[1], and the empty frame
    // after it is frames[2].
    Step();
    Pointer(PointerEvent::Phase::Down, {0, 0});
    Pointer(PointerEvent::Phase::Up, {0, 0});
    Step();
    Step();
    ASSERT_EQ(recorder->frames.size(), 3u);
    const kit::PointerRecorder::Seen& tap = recorder->frames[1];
    EXPECT_TRUE(tap.down);
    EXPECT_TRUE(tap.up);
    // Held describes the state after both events, so a tap within one frame shows down and up but
    // not held.
    EXPECT_FALSE(tap.held);
    EXPECT_FALSE(recorder->frames[2].down || recorder->frames[2].up);
    EXPECT_EQ(Clicks("Play"), 1);
}

// --- objects made during a frame -------------------------------------------------------------

namespace {

// Makes its button at the step the case names, once.
class ButtonMaker : public Behaviour {
public:
    enum class When { Start, Update };
    When when = When::Start;
    std::function<void()> make;
    void Start() override {
        if (when == When::Start) MakeOnce();
    }
    void Update() override {
        if (when == When::Update) MakeOnce();
    }

private:
    void MakeOnce() {
        // Empties the member before calling, so later updates make no second button. The check is
        // needed because calling an empty std::function throws.
        if (make) std::exchange(make, nullptr)();
    }
};

struct MadeCase {
    const char* name;
    const char* madeIn;  // "Start", "Update" or "a click"
    // Puts the probe on the panel instead of the button, so the button has to wait for a behaviour
    // on its parent.
    bool behaviourOnParent;
    // The expected result of a tap one frame after the making; a further frame later the tap
    // clicks in all cases.
    bool tapInTheNextFrameClicks;
};

// GoogleTest finds this by argument lookup and shows the case's name instead of its raw bytes.
void PrintTo(const MadeCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

class MadeDuringAFrame : public PointerDispatchTest, public ::testing::WithParamInterface<MadeCase> {
protected:
    // A panel with the button "New", the behaviour on the button or on the panel.
    void MakePanel(bool behaviourOnParent) {
        GameObject* panel = GameObject::Create("Panel", &canvas->transform);
        panel->AddComponent<RectTransform>()->SetSizeDelta({1080, 1920});
        Button* button = AddButton("New", *panel, {0, 0});
        // A second listener beside the counting one, so the click lands in the same journal as the
        // probe's Start and their order can be compared.
        button->onClick.AddListener([this] { journal.Add("click"); });
        // A behaviour with a first-frame step, as every scripted button has.
        (behaviourOnParent ? panel : button->gameObject)->AddComponent<Probe>(journal, "new");
    }
    // Both events go into one Step, so a tap belongs to exactly one frame. Tap() would spread over
    // two and blur which frame took the click.
    void QuickTap(glm::vec2 canvasPoint) {
        Pointer(PointerEvent::Phase::Down, canvasPoint);
        Pointer(PointerEvent::Phase::Up, canvasPoint);
        Step();
    }
    // Gives the first match, or the journal's size if there is none. A missing "new.Start"
    // therefore fails the comparison in the test, since no index exceeds the size.
    std::size_t JournalIndex(const std::string& line) const {
        return static_cast<std::size_t>(std::ranges::find(journal.lines, line) - journal.lines.begin());
    }
    Journal journal;  // outlives the probes, which the fixture destroys after the test
};

TEST_P(MadeDuringAFrame, TakesNoClickUntilItsFirstFrameStepHasRun) {
    const MadeCase& c = GetParam();
    const std::string madeIn = c.madeIn;
    auto make = [this, &c] { MakePanel(c.behaviourOnParent); };
    if (madeIn == "a click") {
        AddButton("Open", *canvas, {0, -600})->onClick.AddListener(make);
        Step();
        QuickTap({0, -600});  // the panel is made in this frame's pointer dispatch
    } else {
        auto* maker = GameObject::Create("Maker")->AddComponent<ButtonMaker>();
        maker->when = madeIn == "Start" ? ButtonMaker::When::Start : ButtonMaker::When::Update;
        maker->make = make;
        Step();  // the maker's first frame: Start, then Update
    }
    // Makes sure the panel exists already, or a tap that clicks nothing would pass for the wrong
    // reason.
    ASSERT_NE(GameObject::Find("New"), nullptr);
    QuickTap({0, 0});
    // A button made in Start or Update has its probe's Start still ahead when this tap is handed
    // out, so the count stays 0 and the next tap makes it 1. Made by a click, it counts 1 and then
    // 2.
    EXPECT_EQ(Clicks("New"), c.tapInTheNextFrameClicks ? 1 : 0) << "a tap in the frame after it was made";
    QuickTap({0, 0});
    EXPECT_EQ(Clicks("New"), c.tapInTheNextFrameClicks ? 2 : 1) << "a tap once its first-frame step has run";
    EXPECT_LT(JournalIndex("new.Start"), JournalIndex("click"));
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, MadeDuringAFrame,
    ::testing::Values(MadeCase{"MadeInAStartStep", "Start", false, false},
                      MadeCase{"MadeInAnUpdateStep", "Update", false, false},
                      MadeCase{"UnderAParentMadeInAStartStep", "Start", true, false},
                      // made before that frame's first-frame steps, so they have run by the next one
                      MadeCase{"MadeByAClick", "a click", false, true}),
    [](const ::testing::TestParamInfo<MadeCase>& info) { return std::string(info.param.name); });

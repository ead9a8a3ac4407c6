/*
 * Checks when a scene load takes effect and which scene gets the input that arrives around it.
 * Scenes are registered as builder callbacks, a load is requested, and Step runs the frame in
 * which the old scene ends and the new one is built. The first group follows a journal of
 * lifecycle calls and the positions given to sceneLoaded. The second queues pointer, key and wheel
 * input on the headless backend around a swap, and expects a reader in the incoming scene to note
 * nothing.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "support/EngineFixture.h"
#include "support/InterfaceKit.h"
#include "support/Probe.h"

using namespace engine;
using ::testing::ElementsAre;

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        // The order of registration gives the positions the tests rely on: Splash is 0 and Menu is
        // 1.
        engine.scenes.Add("Splash", [this] { GameObject::Create("SplashRoot")->AddComponent<Probe>(journal, "splash"); });
        engine.scenes.Add("Menu", [this] { GameObject::Create("MenuRoot")->AddComponent<Probe>(journal, "menu"); });
        engine.scenes.sceneLoaded.AddListener([this](int position) { loaded.push_back(position); });
    }
    Journal journal;
    std::vector<int> loaded;
};

// Until Step runs, the request changes nothing: the operation is not done and the scene's root
// cannot be found. The same Step then builds the scene and takes its objects from Awake through
// LateUpdate, so a new scene does not wait a frame for its first Update.
TEST_F(SceneManagerTest, ALoadIsSwappedInBetweenFramesAndReportsItsPosition) {
    auto op = engine.scenes.LoadSceneAsync("Menu");
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(engine.scenes.ActiveName(), "Menu");
    EXPECT_EQ(engine.scenes.ActivePosition(), 1);
    EXPECT_THAT(loaded, ElementsAre(1));
    EXPECT_THAT(journal.lines, ElementsAre("menu.Awake", "menu.OnEnable", "menu.Start", "menu.Update", "menu.LateUpdate"));
}

TEST_F(SceneManagerTest, ASceneChangeEndsTheOldSceneButKeepsPersistentObjects) {
    engine.scenes.LoadSceneAsync(0);
    Step();
    GameObject* keeper = GameObject::Create("AudioSources");
    GameObject::DontDestroyOnLoad(keeper);
    // Made after its parent was marked persistent, so the check further down shows that
    // persistence reaches children added later, not just those present at the call.
    GameObject* child = GameObject::Create("child", &keeper->transform);
    // Drops the lines from Splash's own start, so that the first entries left are those of its
    // teardown.
    journal.Clear();
    engine.scenes.LoadScene("Menu");
    Step();
    EXPECT_EQ(GameObject::Find("SplashRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("AudioSources"), keeper);
    EXPECT_TRUE(child->IsPersistent());
    // The old scene is disabled, then destroyed, before the new one writes its first line.
    EXPECT_EQ(journal.lines.front(), "splash.OnDisable");
    EXPECT_EQ(journal.lines[1], "splash.OnDestroy");
}

TEST_F(SceneManagerTest, AnUnknownSceneIsAFailedLoadWithALogLine) {
    // Capture has to begin before the request, because the failure is logged during the call
    // itself.
    Debug::BeginCapture();
    auto op = engine.scenes.LoadSceneAsync("Nowhere");
    // A failed load is done at once, with no Step, so code waiting on IsDone does not wait for a
    // swap that will not come. Failed tells it from a success.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(Debug::Contains("no scene named \"Nowhere\""));
    // With two scenes registered the valid positions are 0 and 1, so 7 fails just as an unknown
    // name does.
    EXPECT_TRUE(engine.scenes.LoadSceneAsync(7)->Failed());
    Debug::EndCapture();
    Step();
    // The Step shows that no failed request was left pending; -1 means no scene is active.
    EXPECT_EQ(engine.scenes.ActivePosition(), -1);
}

// --- input while a scene goes ----------------------------------------------------------------

namespace {

// Notes every input it is told of, in its first-frame step and every frame after.
class InputReader : public Behaviour {
public:
    // Refers to the fixture's list, so a test can check it without finding the reader in its
    // scene.
    std::vector<std::string>& seen;
    explicit InputReader(std::vector<std::string>& into) : seen(into) {}
    void Start() override { Read(); }
    void Update() override { Read(); }

private:
    void Read() {
        if (Input::GetPointerDown()) seen.push_back("down");
        if (Input::GetPointer()) seen.push_back("held");
        if (Input::GetPointerUp()) seen.push_back("up");
        if (Input::GetBackKeyDown()) seen.push_back("back");
        if (!Input::KeysDown().empty()) seen.push_back("key");
        if (Input::WheelDelta() != 0) seen.push_back("wheel");
    }
};

// A case may leave after empty when all its input falls in the frame of the swap.
struct SwapInputCase {
    const char* name;
    std::function<void(HeadlessBackend&)> during;  // queued for the frame of the swap
    std::function<void(HeadlessBackend&)> after;   // queued for the frame after it
};

void PrintTo(const SwapInputCase& c, std::ostream* out) { *out << c.name; }

// The middle of the 1080 x 1920 area that the buttons cover, so a pointer event here lands on
// them.
const glm::vec2 kCentre{540, 960};

}  // namespace

class InputDuringASwap : public EngineFixture, public ::testing::WithParamInterface<SwapInputCase> {
protected:
    void SetUp() override {
        engine.scenes.Add("Old", [this] {
            kit::MakeCamera();
            kit::MakeButton("Here", *kit::MakeCanvas(), {.size = {1080, 1920}})->onClick.AddListener([this] {
                ++oldClicks;
                if (loadOnClick) engine.scenes.LoadScene("New");
            });
        });
        engine.scenes.Add("New", [this] { GameObject::Create("Reader")->AddComponent<InputReader>(seen); });
        // The request is followed by a Step so that each test starts with Old active and its
        // button in place.
        engine.scenes.LoadScene("Old");
        Step();
    }
    std::vector<std::string> seen;
    int oldClicks = 0;
    // Off for the parameterised cases, where a click should only be counted and not start a load
    // of its own.
    bool loadOnClick = false;
};

TEST_P(InputDuringASwap, ReachesNeitherTheSceneThatGoesNorTheOneThatComes) {
    // The load is requested before the input is queued, so both fall in the same Step. With the
    // order of frames changed, the old scene could rightly receive the click.
    engine.scenes.LoadScene("New");
    GetParam().during(headless);
    Step();
    // Without New active there would be no reader, and an empty list would prove nothing.
    ASSERT_EQ(engine.scenes.ActiveName(), "New");
    if (GetParam().after) GetParam().after(headless);
    // Runs for cases without an after step too, to catch input that was merely held back a frame
    // instead of dropped.
    Step();
    EXPECT_EQ(oldClicks, 0);
    EXPECT_THAT(seen, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputDuringASwap,
    ::testing::Values(SwapInputCase{"QuickTap",
                                    [](HeadlessBackend& h) {
                                        h.QueuePointer({PointerEvent::Phase::Down, kCentre});
                                        h.QueuePointer({PointerEvent::Phase::Up, kCentre});
                                    }},
                      SwapInputCase{"PressHeldIntoTheNewScene",
                                    [](HeadlessBackend& h) { h.QueuePointer({PointerEvent::Phase::Down, kCentre}); },
                                    [](HeadlessBackend& h) {
                                        // The press was dropped with the swap, so the rest of its
                                        // gesture must be dropped as well, though it arrives when
                                        // New is already running. Otherwise the reader would note
                                        // an "up" that had no "down".
                                        h.QueuePointer({PointerEvent::Phase::Move, kCentre + glm::vec2(10)});
                                        h.QueuePointer({PointerEvent::Phase::Up, kCentre + glm::vec2(10)});
                                    }},
                      SwapInputCase{"BackKey", [](HeadlessBackend& h) { h.QueueBack(); }},
                      SwapInputCase{"TypedKey", [](HeadlessBackend& h) { h.QueueKey({.text = "A"}); }},
                      SwapInputCase{"Wheel", [](HeadlessBackend& h) { h.QueueWheel(1); }}),
    [](const ::testing::TestParamInfo<SwapInputCase>& info) { return std::string(info.param.name); });

// Here the load starts inside the click handler, in the frame that handles the release. New is
// active by the end of that Step, so its reader could see the very release that opened it; the
// third Step checks that it does not turn up a frame late either.
TEST_F(InputDuringASwap, TheReleaseOfAClickThatLoadsASceneAtOnceIsNotTheNewScenes) {
    loadOnClick = true;
    headless.QueuePointer({PointerEvent::Phase::Down, kCentre});
    Step();
    headless.QueuePointer({PointerEvent::Phase::Up, kCentre});
    Step();
    ASSERT_EQ(oldClicks, 1);
    ASSERT_EQ(engine.scenes.ActiveName(), "New");
    Step();
    EXPECT_THAT(seen, ::testing::IsEmpty());
}

// A button kept across scenes (an advert's banner, say) pressed as a swap begins lets go with the
// dropped input: it does not stay drawn as held down, nor click at a later release.
TEST_F(InputDuringASwap, AButtonKeptAcrossScenesAndHeldIntoTheSwapLetsGoUnclicked) {
    int keptClicks = 0;
    Button* kept = kit::MakeButton("Kept", *kit::MakeCanvas(), {.size = {1080, 1920}});
    kept->onClick.AddListener([&] { ++keptClicks; });
    GameObject::DontDestroyOnLoad(kept->gameObject);
    Step();
    headless.QueuePointer({PointerEvent::Phase::Down, kCentre});
    Step();
    // Proves the press reached the kept button; otherwise the final checks would pass without
    // testing anything.
    ASSERT_TRUE(kept->IsPressed());
    engine.scenes.LoadScene("New");
    // Queued after the load request, so the release belongs to the swap's frame. The button must
    // let go without having been told of it.
    headless.QueuePointer({PointerEvent::Phase::Up, kCentre});
    Step();
    Step();
    EXPECT_FALSE(kept->IsPressed());
    EXPECT_EQ(keptClicks, 0);
}

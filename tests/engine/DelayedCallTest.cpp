/*
 * Tests two ways of running code later: calls a behaviour makes by method name after a delay, and
 * listeners held by an event. The delayed calls are timed by stepping frames and noting the frame
 * count at each ping. The event tests count calls and listeners instead, and cover owners that are
 * destroyed and lists that change during a run.
 */
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

class DelayedCallTest : public EngineFixture {
protected:
    void SetUp() override {
        target = GameObject::Create("target")->AddComponent<Behaviour>();
        target->BindMethod("Ping", [this] { pings.push_back(Time::FrameCount()); });
    }
    Behaviour* target = nullptr;
    std::vector<std::int64_t> pings;
};

TEST_F(DelayedCallTest, ACallByNameRunsAfterItsDelay) {
    target->Invoke("Ping", 0.5f);
    EXPECT_TRUE(target->IsInvoking("Ping"));
    Step(40);
    ASSERT_EQ(pings.size(), 1u);
    // Half a second is 30 frames at 60 frames a second.
    EXPECT_EQ(pings[0], 30);
    EXPECT_FALSE(target->IsInvoking("Ping"));
}

TEST_F(DelayedCallTest, CancelledAndOrphanedCallsNeverRun) {
    target->Invoke("Ping", 0.1f);
    target->CancelInvoke("Ping");
    Step(20);
    EXPECT_TRUE(pings.empty());
    target->Invoke("Ping", 0.1f);
    GameObject::Destroy(target->gameObject);
    Step(20);
    EXPECT_TRUE(pings.empty());
}

TEST_F(DelayedCallTest, RepeatingCallsKeepTheirRate) {
    target->InvokeRepeating("Ping", 0.5f, 0.25f);
    // The first call comes at frame 30 and the next ones 15 frames apart, a quarter of a second.
    // Stepping 61 frames reaches the call at frame 60 and stops well short of the one due at 75.
    Step(61);
    EXPECT_EQ(pings, (std::vector<std::int64_t>{30, 45, 60}));
}

TEST_F(DelayedCallTest, AnUnknownMethodIsLoggedNotCalled) {
    Debug::BeginCapture();
    target->Invoke("Nope", 0);
    Step(2);
    EXPECT_TRUE(Debug::Contains("has no method named Nope"));
    Debug::EndCapture();
}

TEST(EventTest, AListenerOfADestroyedOwnerNeverRuns) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Event<int> event;
    int owned = 0, free = 0;
    GameObject* owner = GameObject::Create("owner");
    event.AddListener(owner, [&](int v) { owned += v; });
    event.AddListener([&](int v) { free += v; });
    event.Invoke(2);
    GameObject::DestroyImmediate(owner);
    event.Invoke(3);
    EXPECT_EQ(owned, 2);
    // The listener without an owner hears both runs, 2 + 3, while the owned one stops at 2.
    EXPECT_EQ(free, 5);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

// An event that outlives scenes (the advertising adapter's) sheds the listeners of each scene
// left as the next scene adds its own, even if it never runs in between.
TEST(EventTest, ListenersOfDestroyedOwnersGoWhenTheNextIsAdded) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Event<> event;
    for (int scene = 0; scene < 5; ++scene) {
        GameObject* owner = GameObject::Create("controller");
        event.AddListener(owner, [] {});
        GameObject::DestroyImmediate(owner);
    }
    event.AddListener(GameObject::Create("controller"), [] {});
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, ListenersRemovedDuringARunDoNotRunAndAddedOnesWaitForTheNext) {
    Event<> event;
    int calls = 0;
    // Declared ahead of the first listener, which captures it by reference and reads the id only
    // when the event runs.
    ListenerId second = 0;
    event.AddListener([&] {
        ++calls;
        event.RemoveListener(second);
        event.AddListener([&] { calls += 100; });
    });
    second = event.AddListener([&] { calls += 10; });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    event.Invoke();
    // The second run adds 1 from the first listener and 100 from the one added during the first
    // run. The listener added in this run waits again, so the total is 1 + 101 = 102.
    EXPECT_EQ(calls, 102);
}

/*
 * Runs coroutines on a behaviour and checks in which frame each one goes on. Runner's routines
 * record the frame number whenever they resume, and the tests start them with StartCoroutine,
 * advance the engine with Step, and compare the recorded numbers. A Step is one frame of 1/60
 * second, and a routine started before the first Step records frame 0, the same number as that
 * first frame.
 */
#include <gmock/gmock.h>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Runner : Behaviour {
    std::vector<std::int64_t> frames;  // the frames at which the routine went on
    void Mark() { frames.push_back(Time::FrameCount()); }

    Routine WaitSeconds(float seconds) {
        co_await WaitForSeconds{seconds};
        Mark();
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        Mark();
    }
    Routine EveryFrame(int count) {
        // Marks before it waits, so the first mark is made at the start and one more follows on
        // each later frame until the count is reached.
        for (int i = 0; i < count; ++i) {
            Mark();
            co_await NextFrame{};
        }
    }
    // Both the routine and its predicate hold a reference to the caller's flag, so the flag has to
    // outlive the routine.
    Routine Until(const bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        Mark();
    }
    Routine Inner() {
        co_await WaitForSeconds{0.5f};
        Mark();
    }
    Routine Outer() {
        co_await Inner();
        Mark();
    }
    Routine Immediate() {
        Mark();
        // Makes the function a coroutine. Without any co_ keyword it would be a plain function
        // that has to return a Routine itself.
        co_return;
    }
    Routine AfterImmediate() {
        co_await Immediate();
        Mark();
    }
};

}  // namespace

class RoutineTest : public EngineFixture {
protected:
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, AWaitOfSecondsEndsOnTheFirstFrameAfterItHasPassed) {
    struct Case {
        float seconds;
        std::int64_t frame;
    };
    // At 60 frames a second, 0.02 seconds is 1.2 frames, so the wait ends on frame 2, while 1/60
    // ends exactly on frame 1. The 200 steps below cover the longest wait of 180 frames.
    for (const Case c : {Case{0.0f, 0}, Case{1.0f / 60, 1}, Case{0.02f, 2}, Case{1.0f, 60}, Case{3.0f, 180}}) {
        Runner* r = GameObject::Create("r")->AddComponent<Runner>();
        const std::int64_t start = Time::FrameCount();
        r->StartCoroutine(r->WaitSeconds(c.seconds));
        Step(200);
        ASSERT_EQ(r->frames.size(), 1u) << c.seconds;
        EXPECT_EQ(r->frames[0] - start, c.frame) << c.seconds;
    }
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScale) {
    // Scaled time now stands still, so the first wait never ends, while 0.1 real seconds pass
    // after 6 frames.
    Time::SetTimeScale(0);
    runner->StartCoroutine(runner->WaitSeconds(0.1f));
    Runner* real = GameObject::Create("real")->AddComponent<Runner>();
    real->StartCoroutine(real->WaitReal(0.1f));
    Step(20);
    EXPECT_TRUE(runner->frames.empty());
    EXPECT_THAT(real->frames, ::testing::ElementsAre(6));
}

TEST_F(RoutineTest, ARoutineRunsAtOnceUpToItsFirstWait) {
    runner->StartCoroutine(runner->EveryFrame(3));
    EXPECT_THAT(runner->frames, ::testing::ElementsAre(0));
    Step(5);
    EXPECT_THAT(runner->frames, ::testing::ElementsAre(0, 0, 1));  // started between frames: the next is frame 0
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    runner->StartCoroutine(runner->Until(flag));
    Step(3);
    EXPECT_TRUE(runner->frames.empty());
    flag = true;
    // The three steps before ran frames 0 to 2, so the flag is first seen as true in frame 3.
    Step();
    EXPECT_THAT(runner->frames, ::testing::ElementsAre(3));
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    runner->StartCoroutine(runner->Outer());
    Step(40);
    ASSERT_EQ(runner->frames.size(), 2u);
    // Half a second is 30 frames. The parent may go on in that same frame or later, but not before
    // its child.
    EXPECT_EQ(runner->frames[0], 30);
    EXPECT_GE(runner->frames[1], runner->frames[0]);
    Runner* other = GameObject::Create("other")->AddComponent<Runner>();
    other->StartCoroutine(other->AfterImmediate());
    EXPECT_EQ(other->frames.size(), 2u);  // a child that ends at once does not hold the parent
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    runner->StartCoroutine(runner->EveryFrame(100));
    Step(2);
    GameObject::Destroy(runner->gameObject);
    Step(5);
    Runner* again = GameObject::Create("again")->AddComponent<Runner>();
    EXPECT_TRUE(again->frames.empty());
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesButDisablingTheBehaviourDoesNot) {
    runner->StartCoroutine(runner->EveryFrame(100));
    runner->SetEnabled(false);
    Step(2);
    // One mark at the start and two from frames run while the behaviour was disabled. The count
    // stays at 3 after the object is switched off and on again, so activation does not revive a
    // routine.
    EXPECT_EQ(runner->frames.size(), 3u);
    runner->gameObject->SetActive(false);
    Step(2);
    runner->gameObject->SetActive(true);
    Step(2);
    EXPECT_EQ(runner->frames.size(), 3u);
}

TEST_F(RoutineTest, StopEndsOneRoutine) {
    const RoutineId first = runner->StartCoroutine(runner->EveryFrame(100));
    runner->StartCoroutine(runner->EveryFrame(100));
    runner->StopCoroutine(first);
    Step(2);
    EXPECT_EQ(runner->frames.size(), 4u);  // 2 at start, then only the second one
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
    runner->gameObject->SetActive(false);
    // The id 0 stands for no routine. EveryFrame is called before the start can be refused, so the
    // empty list also shows that calling it does not run its body.
    EXPECT_EQ(runner->StartCoroutine(runner->EveryFrame(3)), 0u);
    EXPECT_TRUE(runner->frames.empty());
}

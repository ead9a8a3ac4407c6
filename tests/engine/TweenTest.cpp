/*
 * Runs tweens on a single object through the fixture's frames, 60 to the second, and compares its
 * transform with values worked out from the curve and the elapsed time. A tween is set up by
 * chained calls and then advances with each Step() until it completes, is killed or loses its
 * target; the engine's tween count shows whether it is gone. The easing curves are also checked
 * directly, without an engine.
 */
#include "engine/Tween.h"

#include <glm/gtc/epsilon.hpp>

#include "support/EngineFixture.h"

using namespace engine;

class TweenTest : public EngineFixture {
protected:
    // This runs before SetUp(), right after the base class is constructed, so the engine has to be
    // usable by then.
    GameObject* target = GameObject::Create("target");
};

TEST_F(TweenTest, AMoveLandsExactlyOnItsTargetAndThenCallsBack) {
    int completed = 0;
    Tween::Move(target->transform, {6, -2, 0}, 0.5f).OnComplete([&] { ++completed; });
    Step(15);
    EXPECT_GT(target->transform.Position().x, 3.0f);  // out-quad is past half way at half time
    EXPECT_EQ(completed, 0);
    Step(15);
    EXPECT_EQ(target->transform.Position(), glm::vec3(6, -2, 0));
    EXPECT_EQ(completed, 1);
    Step(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.tweens.Count(), 0u);
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheStartIsTakenWhenItEnds) {
    // The delay takes 30 frames. The tween then starts from 4, and half way through its second it
    // is at 4 + 6 / 2 = 7; a start taken at creation would give 5.
    Tween::MoveLocal(target->transform, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(10);
    target->transform.localPosition = {4, 0, 0};  // moved while the tween waits
    Step(20);
    Step(30);
    EXPECT_NEAR(target->transform.localPosition.x, 7.0f, 0.15f);
}

TEST_F(TweenTest, ARotationKeepsFullTurnsBeyond360Degrees) {
    float maxSeen = 0;
    Tween::Rotate(target->transform, 720 + 90, 1.0f).SetEase(Ease::Linear);
    float previous = 0;
    int wraps = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        const float z = target->transform.LocalEulerZ();
        // The angle is read within one turn and grows by 13.5 degrees a frame, so a drop of more
        // than 180 can only be a passage through 360.
        if (z < previous - 180) ++wraps;
        previous = z;
        maxSeen = std::max(maxSeen, z);
    }
    EXPECT_EQ(wraps, 2);  // went round twice before settling at 90
    EXPECT_NEAR(target->transform.LocalEulerZ(), 90.0f, 1e-3);
}

TEST_F(TweenTest, EndlessLoopsRestartFromTheStart) {
    Tween::Scale(target->transform, {2, 2, 2}, 0.5f).SetLoops(-1).SetEase(Ease::Linear);
    Step(45);  // one and a half loops
    EXPECT_NEAR(target->transform.localScale.x, 1.5f, 0.05f);
    Step(600);
    EXPECT_EQ(engine.tweens.Count(), 1u);
}

TEST_F(TweenTest, ATweenIsKilledWithItsTargetWithoutItsCallback) {
    int completed = 0;
    Tween::Scale(target->transform, {0, 0, 0}, 0.2f).OnComplete([&] { ++completed; });
    GameObject::Destroy(target);
    Step(30);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine.tweens.Count(), 0u);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    GameObject* other = GameObject::Create("other");
    Tween::Scale(target->transform, {2, 2, 2}, 1);
    Tween::Move(target->transform, {1, 1, 0}, 1);
    Tween::Scale(other->transform, {3, 3, 3}, 0.1f);
    // The result is the number of tweens ended. No frame has run yet, so the scale is still 1.
    EXPECT_EQ(Tween::Kill(target->transform), 2);
    Step(10);
    EXPECT_EQ(target->transform.localScale, glm::vec3(1));
    EXPECT_EQ(other->transform.localScale, glm::vec3(3));
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InBack,
                   Ease::OutBack, Ease::OutElastic}) {
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6) << static_cast<int>(e);
    }
}

TEST(EasingTest, CurvesHaveTheirShapes) {
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0);      // pulls back first
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1);     // overshoots
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.2f), 1);  // springs past the end
    EXPECT_NEAR(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}

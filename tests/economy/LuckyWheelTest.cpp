// The lucky wheel in the daily reward dialogue: which segment wins, how the face turns, and how
// the prize is handed to the panel.
#include <algorithm>
#include <cmath>
#include <set>

#include "economy/FlyToTarget.h"
#include "economy/SpinWheel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "support/RewardFixture.h"

using economy::CasinoSlotController;
using economy::SpinWheel;

TEST(WheelDraw, TwentyInAHundredDrawsReachEverySegmentTheRestOnlyTheFirstTwo) {
    engine::Random::Seed(7);
    std::set<int> low, high;
    for (int i = 0; i < 400; ++i) {
        low.insert(SpinWheel::DrawItemNumber(19, 8));
        high.insert(SpinWheel::DrawItemNumber(20, 8));
    }
    EXPECT_EQ(low, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(high, (std::set<int>{0, 1}));
}

class LuckyWheel : public RewardFixture {
protected:
    void OpenTheReward() {
        OpenMenu();
        ASSERT_TRUE(Press("RewardButton"));
        Step(20);
        wheel = engine::GameObject::Find("LuckyWheel")->GetComponent<SpinWheel>();
        TakeSounds();
        TakeEvents();
    }
    float FaceAngle() const { return wheel->transform().GetChild(0)->EulerZ(); }
    // Steps frame by frame while the wheel turns, adding up the face's turn from the base angle 0.
    float TurnUntilStopped() {
        float turned = 0, last = 0;
        for (int frame = 0; frame < 400 && (SpinWheel::spinning || frame == 0); ++frame) {
            Step();
            float delta = FaceAngle() - last;
            delta -= 360.0f * std::round(delta / 360.0f);
            turned += delta;
            last = FaceAngle();
        }
        return turned;
    }
    // The printed prize nearest the pointer's tip on screen.
    std::string PrizeUnderThePointer() const {
        const engine::Transform* pointer = wheel->transform().Find("Pointer");
        std::string best;
        float bestDistance = 1e9f;
        for (engine::Transform* label : wheel->transform().GetChild(0)->Children()) {
            const float d = glm::distance(label->Position(), pointer->Position());
            if (d < bestDistance) {
                bestDistance = d;
                best = label->gameObject->GetComponent<engine::Text>()->text;
            }
        }
        return best;
    }
    SpinWheel* wheel = nullptr;
};

TEST_F(LuckyWheel, AnglePerItemIsAWholeNumberOfDegrees) {
    OpenTheReward();
    EXPECT_FLOAT_EQ(wheel->anglePerItem, 45);
}

TEST_F(LuckyWheel, OneFullTurnEndsAtThreeHundredAndSixtyDegrees) {
    OpenTheReward();
    wheel->StartCoroutine(wheel->SpinTheWheel(2.9f, 360));
    EXPECT_NEAR(TurnUntilStopped(), 360, 0.01);
    EXPECT_NEAR(std::remainder(FaceAngle(), 360.0f), 0, 1e-3);
}

// Each seed draws another segment and number of turns; the face always lands on the target,
// and the segment printed under the pointer is the prize the panel is handed.
TEST_F(LuckyWheel, TheFaceLandsOnTheTargetWithTheWonSegmentUnderThePointer) {
    OpenTheReward();
    std::set<int> segments;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        engine::Random::Seed(seed);
        SpinWheel::startSpin = true;
        const float turned = TurnUntilStopped();
        segments.insert(wheel->itemNumber);
        EXPECT_NEAR(turned, 45.0f * wheel->itemNumber + 360.0f * wheel->randomTime, 0.05) << "seed " << seed;
        EXPECT_EQ(PrizeUnderThePointer(), std::to_string(wheel->prize[wheel->itemNumber])) << "seed " << seed;
        EXPECT_EQ(CasinoSlotController::rewardedCoins, wheel->prize[wheel->itemNumber]);
        EXPECT_NEAR(std::remainder(FaceAngle() - 45.0f * wheel->itemNumber, 360.0f), 0, 0.01);
        StepSeconds(2.5f);  // the panel shows the prize before the next spin, as the buttons allow
    }
    EXPECT_GE(segments.size(), 2u);
}

TEST_F(LuckyWheel, ASpinTurnsForTwoPointNineSeconds) {
    OpenTheReward();
    ASSERT_TRUE(Press("SpinButton"));
    int frames = 0;
    Step();  // the panel asks, the wheel starts
    while (SpinWheel::spinning && frames < 400) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 2.9, 2.0 / 60);
}

TEST_F(LuckyWheel, ThePrizeIsCreditedNoEarlierThanTwoAndAQuarterSecondsAfterTheStop) {
    OpenTheReward();
    const int before = Coins();
    ASSERT_TRUE(Press("SpinButton"));
    Step();
    while (SpinWheel::spinning) Step();
    std::vector<std::string> atStop = TakeSounds();
    EXPECT_NE(std::find(atStop.begin(), atStop.end(), "wheel_tick"), atStop.end());
    EXPECT_NE(std::find(atStop.begin(), atStop.end(), "coin"), atStop.end());
    int flying = 0;
    for (engine::Transform* t : engine::GameObject::Find("OverlayCanvas")->transform.Children())
        flying += t->gameObject->GetComponent<economy::FlyToTarget>() != nullptr;
    EXPECT_EQ(flying, 30);
    const int waited = 134;  // 2.25 s is 135 frames
    Step(waited);
    EXPECT_EQ(Coins(), before);
    Step(3);
    EXPECT_EQ(Coins(), before + CasinoSlotController::rewardedCoins);
    const std::vector<std::string> atCredit = TakeSounds();
    EXPECT_NE(std::find(atCredit.begin(), atCredit.end(), "coins_added"), atCredit.end());
}

TEST_F(LuckyWheel, TheAnalyticsValueNamesThePrizeCredited) {
    OpenTheReward();
    const int before = Coins();
    ASSERT_TRUE(Press("SpinButton"));
    StepSeconds(6);
    const int credited = Coins() - before;
    const std::vector<std::string> events = TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Spin/Completed with " + std::to_string(credited) + " Coins"),
              events.end());
    EXPECT_GT(credited, 0);
}

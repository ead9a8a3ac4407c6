// The letter wheel's layout and its tiles' settling.
#include <cmath>

#include "engine/GameObject.h"
#include "play/CharScript.h"
#include "support/PlayFixture.h"

class Wheel : public PlayFixture {
protected:
    // Tile angles clockwise from straight up, in degrees, in wheel order.
    std::vector<int> Angles() {
        std::vector<int> angles;
        const glm::vec3 c = Game().centerOfGivenWord->Position();
        // The qualification is needed because inside this class the plain name Wheel means the
        // class itself and hides the fixture's method.
        for (const auto& tile : PlayFixture::Wheel()) {
            const float x = tile["world"][0].get<float>() - c.x, y = tile["world"][1].get<float>() - c.y;
            EXPECT_NEAR(std::hypot(x, y), 1.2f, 1e-3);
            // The arguments are swapped from the usual y, x, which measures clockwise from
            // straight up. A tile at (1.2, 0), to the right, gives 90.
            int a = static_cast<int>(std::lround(std::atan2(x, y) * 180 / M_PI));
            // Shifts the range to 1 through 360: the left tile's -90 becomes 270, and the top
            // tile's 0 becomes 360, so it comes last in wheel order.
            angles.push_back(a <= 0 ? a + 360 : a);
        }
        return angles;
    }
};

TEST_F(Wheel, FourLettersSitRightBelowLeftAndAbove) {
    Open(1, 5);
    EXPECT_EQ(Angles(), (std::vector<int>{90, 180, 270, 360}));
}

TEST_F(Wheel, SevenLettersSit51DegreesApartWithAWiderGapAtTheTop) {
    Open(1, 2);
    // 360 / 7 is cut to 51, so the seventh tile stands at 357. From there to the first one are 54
    // degrees instead of 51.
    EXPECT_EQ(Angles(), (std::vector<int>{51, 102, 153, 204, 255, 306, 357}));
}

TEST_F(Wheel, TilesShowUpperCaseLettersInAnOrderOtherThanTheRecords) {
    Open(1, 2);
    std::string shown;
    for (const auto& tile : PlayFixture::Wheel()) shown += tile["letter"].get<std::string>();
    EXPECT_NE(shown, "RTNIEAP");
    // Sorting removes the order from the comparison, so it shows that no letter was lost or
    // doubled by the shuffle.
    std::string sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "AEINPRT");
}

TEST_F(Wheel, TilesGrowOutOfTheCentreAndSettleUprightInOneSecond) {
    Open(1, 5);
    Game().ShuffleGivenWords();
    Step();  // the old tiles go at the end of this frame; the new ones start
    for (engine::Transform* child : Game().centerOfGivenWord->Children()) {
        // One frame has already moved the tiles, so the bounds allow a little distance and size
        // instead of asking for exactly zero.
        EXPECT_NEAR(glm::length(child->Position() - Game().centerOfGivenWord->Position()), 0, 0.3f);
        EXPECT_LT(child->localScale.x, 0.1f);
    }
    // Sixty frames are the one second the settling may take. The flag must be off by then, or the
    // tiles would still be moving.
    Step(60);
    for (engine::Transform* child : Game().centerOfGivenWord->Children()) {
        const auto* tile = child->gameObject->GetComponent<play::CharScript>();
        EXPECT_FALSE(tile->lerp);
        EXPECT_NEAR(glm::length(child->Position() - tile->myFinalPos), 0, 1e-4);
        EXPECT_NEAR(child->localScale.x, 1, 1e-4);
        EXPECT_NEAR(child->EulerZ(), 0, 0.01);
    }
}

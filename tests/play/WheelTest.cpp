// The letter wheel's layout and its tiles' settling.
#include <cmath>

#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "play/BottomWordManager.h"
#include "play/Level.h"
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

// Eight tiles would overlap on the ring of 1.2: they stand on a wider one, a little smaller, and
// settle to that size.
TEST_F(Wheel, EightLettersStandOnTheWidestRingAsSmallerTiles) {
    Open(5, 1);
    const glm::vec3 c = Game().centerOfGivenWord->Position();
    std::vector<int> angles;
    for (engine::Transform* child : Game().centerOfGivenWord->Children()) {
        const glm::vec2 d = glm::vec2(child->Position() - c);
        EXPECT_NEAR(glm::length(d), play::BottomWordManager::kWidestRing, 1e-3);
        EXPECT_LT(child->localScale.x, 0.95f);
        EXPECT_GT(child->localScale.x, 0.8f);
        const int a = static_cast<int>(std::lround(std::atan2(d.x, d.y) * 180 / M_PI));
        angles.push_back(a <= 0 ? a + 360 : a);
    }
    EXPECT_EQ(angles, (std::vector<int>{45, 90, 135, 180, 225, 270, 315, 360}));
    for (int letters = 3; letters <= 7; ++letters) {
        const play::BottomWordManager::Ring ring = play::BottomWordManager::RingFor(letters, 0.5f);
        EXPECT_FLOAT_EQ(ring.radius, 1.2f) << letters;
        EXPECT_FLOAT_EQ(ring.tileScale, 1) << letters;
    }
}

// The loader refuses wheels of more letters than this: at that many the settled tiles' touch
// circles still keep apart, so a finger always finds one tile.
TEST_F(Wheel, AtTheLargestWheelARecordMayHaveNoTwoTilesTouchCirclesOverlap) {
    Open(5, 2);
    StepSeconds(1.5f);
    std::vector<const engine::CircleCollider2D*> circles;
    for (engine::Transform* child : Game().centerOfGivenWord->Children())
        if (const auto* circle = child->gameObject->GetComponent<engine::CircleCollider2D>()) circles.push_back(circle);
    ASSERT_EQ(circles.size(), play::Level::kMostWheelLetters);
    for (std::size_t i = 0; i < circles.size(); ++i)
        for (std::size_t k = i + 1; k < circles.size(); ++k) {
            const glm::vec3 a = circles[i]->transform().Position(), b = circles[k]->transform().Position();
            const float reach =
                (circles[i]->radius + circles[k]->radius) * circles[i]->transform().LossyScale().x;
            EXPECT_GE(glm::distance(glm::vec2(a), glm::vec2(b)), reach) << i << ", " << k;
        }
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

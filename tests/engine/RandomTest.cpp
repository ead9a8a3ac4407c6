/*
 * Checks the seeded random source through its static calls: repeatability, the bounds of int and
 * float ranges, and the spread of points in a sphere. The spread tests count many draws against
 * loose limits, so chance alone is very unlikely to fail them.
 */
#include "engine/Random.h"

#include "support/EngineFixture.h"

using engine::Random;

class RandomTest : public EngineFixture {};

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

TEST_F(RandomTest, IntegerRangesExcludeTheirMaximumAndReachEveryOtherValue) {
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 4000; ++i) {
        const int v = Random::Range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        ++seen[v - 2];
    }
    // Each of the four values is expected about 1000 times with a deviation near 27, so 800 leaves
    // ample room.
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(Random::Range(3, 3), 3);
}

TEST_F(RandomTest, FloatRangesStayWithinBothEnds) {
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, PointsInsideTheUnitSphereFillItEvenly) {
    int inner = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const glm::vec3 p = Random::InsideUnitSphere();
        // The small allowance covers rounding in the computed length.
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        if (glm::length(p) < 0.5f) ++inner;
    }
    EXPECT_NEAR(static_cast<double>(inner) / draws, 0.125, 0.02);  // the inner half radius holds 1/8 of the volume
}

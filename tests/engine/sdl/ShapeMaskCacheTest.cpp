// The anti-aliased coverage the shape masks are made of: full inside, none outside, half on the edge.
#include <gtest/gtest.h>

#include "engine/sdl/ShapeMaskCache.h"

using engine::ShapeMaskCache;

namespace {

// Checks two static coverage functions at single points, with no renderer or cache object behind
// them. Shapes are given by their half sizes around the origin, and each table row runs as a test
// of its own, with a tolerance of 0.02 for rounding.
struct CoverageCase {
    const char* name;
    glm::vec2 point;  // from the shape's centre, in pixels
    float expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CoverageCase.
void PrintTo(const CoverageCase& c, std::ostream* out) { *out << c.name; }

// A 40 x 20 rounded rect with corners of radius 6.
class RoundedRectCoverageTest : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(RoundedRectCoverageTest, FollowsTheOutline) {
    EXPECT_NEAR(ShapeMaskCache::RoundedRectCoverage(GetParam().point, {20, 10}, 6), GetParam().expected, 0.02f);
}

// Coverage falls from 1 to 0 across one pixel centred on the outline: 19.5 gives 1, 20 gives 0.5.
// The corner arc is centred at (14, 4), so (19.5, 9.5) lies about 7.8 from it, beyond the radius
// of 6, and is outside.
INSTANTIATE_TEST_SUITE_P(Mask, RoundedRectCoverageTest,
                         ::testing::Values(CoverageCase{"Centre", {0, 0}, 1}, CoverageCase{"OnTheLongEdge", {0, 10}, 0.5f},
                                           CoverageCase{"OnTheShortEdge", {-20, 0}, 0.5f},
                                           CoverageCase{"HalfAPixelIn", {19.5f, 0}, 1},
                                           CoverageCase{"HalfAPixelOut", {0, -10.5f}, 0},
                                           CoverageCase{"CornerOfTheBoxIsCut", {19.5f, 9.5f}, 0},
                                           CoverageCase{"OnTheCornerArc", {14 + 6 * 0.7071f, 4 + 6 * 0.7071f}, 0.5f},
                                           CoverageCase{"FarOutside", {100, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A circle of radius 10 and a 40 x 20 ellipse.
class EllipseCoverageTest : public ::testing::TestWithParam<std::tuple<glm::vec2, glm::vec2, float>> {};

TEST_P(EllipseCoverageTest, FollowsTheOutline) {
    // Point and half size have the same type, so swapping them would still compile; keep the order
    // of the tuples below.
    const auto [point, half, expected] = GetParam();
    EXPECT_NEAR(ShapeMaskCache::EllipseCoverage(point, half), expected, 0.02f);
}

// The last row has no width: even its centre must give 0, and a NaN from dividing by zero would
// fail the comparison.
INSTANTIATE_TEST_SUITE_P(Mask, EllipseCoverageTest,
                         ::testing::Values(std::make_tuple(glm::vec2(0, 0), glm::vec2(10, 10), 1.0f),
                                           std::make_tuple(glm::vec2(10, 0), glm::vec2(10, 10), 0.5f),
                                           std::make_tuple(glm::vec2(7.0711f, -7.0711f), glm::vec2(10, 10), 0.5f),
                                           std::make_tuple(glm::vec2(9, 9), glm::vec2(10, 10), 0.0f),
                                           std::make_tuple(glm::vec2(20, 0), glm::vec2(20, 10), 0.5f),
                                           std::make_tuple(glm::vec2(0, 10), glm::vec2(20, 10), 0.5f),
                                           std::make_tuple(glm::vec2(0, 0), glm::vec2(0, 10), 0.0f)));

}  // namespace

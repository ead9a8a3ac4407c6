// Where the game stands in a window: the whole window within the aspects it is laid out for;
// beyond them the nearest aspect, as large as the window allows, centred.
#include <gtest/gtest.h>

#include "engine/GameArea.h"

using engine::GameArea;

namespace {

// Fits windows of many shapes to the game's area and compares origin and size in whole pixels,
// with bars expected exactly when the area is not the whole window.
struct FitCase {
    const char* name;
    glm::ivec2 window;
    glm::ivec2 origin;
    glm::ivec2 size;
};
// The test library finds this by the argument's type and then names the case in its messages.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class GameAreaFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(GameAreaFit, TakesTheLargestCentredPartWithinTheAspects) {
    const GameArea area = GameArea::Fit(GetParam().window);
    EXPECT_EQ(area.window, GetParam().window);
    EXPECT_EQ(area.origin, GetParam().origin);
    EXPECT_EQ(area.size, GetParam().size);
    EXPECT_EQ(area.HasBars(), GetParam().size != GetParam().window);
}

// A 1600 by 900 window is too wide, so the width becomes 900 * 3 / 4 = 675 and the origin 925 / 2,
// cut to 462. At 600 by 1500 the height becomes 600 * 20 / 9, about 1333. Sizes round to the
// nearest pixel: 35.6 gives 36.
INSTANTIATE_TEST_SUITE_P(
    Windows, GameAreaFit,
    ::testing::Values(FitCase{"NineBySixteen", {1080, 1920}, {0, 0}, {1080, 1920}},
                      FitCase{"ExactlyThreeByFour", {720, 960}, {0, 0}, {720, 960}},
                      FitCase{"ExactlyNineByTwenty", {432, 960}, {0, 0}, {432, 960}},
                      FitCase{"SixteenByNine", {1600, 900}, {462, 0}, {675, 900}},
                      FitCase{"TwentyBySeven", {2400, 1080}, {795, 0}, {810, 1080}},
                      FitCase{"Square", {1000, 1000}, {125, 0}, {750, 1000}},
                      FitCase{"FarTallerThanNineByTwenty", {600, 1500}, {0, 83}, {600, 1333}},
                      FitCase{"ThinnestStrip", {16, 16384}, {0, 8174}, {16, 36}},
                      FitCase{"FlattestStrip", {16384, 16}, {8186, 0}, {12, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameArea, AWholeScreenIsItsOwnWindowWithoutBars) {
    const GameArea area = GameArea::Whole({200, 100});
    EXPECT_EQ(area, (GameArea{.window = {200, 100}, .origin = {0, 0}, .size = {200, 100}}));
    EXPECT_FALSE(area.HasBars());
}

}  // namespace

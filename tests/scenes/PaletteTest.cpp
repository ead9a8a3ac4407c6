// The palette's rules: each chapter's background is one soft hue, neighbouring chapters
// differ, and every label and mark stays readable on what it is drawn over.
#include <climits>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/Palette.h"
#include "scenes/Scenery.h"

namespace {

using engine::Color;
using scenes::Palette;

// Expects a channel from 0 to 1. Mid grey 0x77 is 119/255, about 0.467, and comes out near 0.184,
// so brightness cannot be averaged on the raw channel values.
double Linear(float channel) {  // sRGB to linear light
    return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored, which is why
// translucent colours must go through Over first.
double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(Color a, Color b) {  // the WCAG contrast ratio, 1 to 21
    // Sorting the two luminances makes the argument order irrelevant. The added 0.05 keeps the
    // divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Alpha 0 leaves the lower colour and alpha 1 gives the upper one. The result is opaque, so it can
// serve as the lower colour of a further call.
Color Over(Color top, Color under) {
    return Color::Lerp(under, top.WithAlpha(1), top.a).WithAlpha(1);
}

double Hue(Color c) {  // degrees, 0 to 360
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    // Greys have no hue; returning 0 also avoids dividing by a zero span.
    if (high == low) return 0;
    const double span = high - low;
    // The largest channel picks a third of the colour circle, and the difference of the other two
    // gives the place within it. With red largest the quotient can be negative, so 6 is added and
    // fmod wraps it: magenta gives -1 + 6 = 5, hence 300 degrees.
    const double sector = high == c.r   ? std::fmod((c.g - c.b) / span + 6, 6.0)
                          : high == c.g ? (c.b - c.r) / span + 2
                                        : (c.r - c.g) / span + 4;
    return 60 * sector;
}

// Takes the shorter way round the circle: red at 0 and magenta at 300 are 60 degrees apart, not
// 300.
double HueDistance(Color a, Color b) {
    const double d = std::fabs(Hue(a) - Hue(b));
    return std::min(d, 360 - d);
}

// The gradients, and what the scenery of every band lays over them in every hue.
std::vector<Color> AllBackgroundColours() {
    using scenes::Scenery;
    std::vector<Color> colours;
    for (const Palette::Gradient& g : Palette::Gradients) colours.insert(colours.end(), {g.top, g.bottom});
    // The product is a multiple both of a full turn of the bands and of the number of gradients,
    // so the loop stops only after whole turns of each.
    const int cycle = static_cast<int>(Scenery::Bands.size() * Palette::Gradients.size()) * Scenery::ChaptersPerBand;
    for (int chapter = 1; chapter <= cycle; ++chapter) {
        const Palette::Gradient sky = Scenery::Sky(chapter);
        // The sky layer is blended over the gradient's top colour, the far and near layers over
        // its bottom colour. Each chapter adds five opaque colours.
        colours.insert(colours.end(), {sky.top, sky.bottom, Over(Scenery::LayerColor(chapter, "sky"), sky.top),
                                       Over(Scenery::LayerColor(chapter, "far"), sky.bottom),
                                       Over(Scenery::LayerColor(chapter, "near"), sky.bottom)});
    }
    return colours;
}

// ---------------------------------------------------------------------------------------------
// Backgrounds
// ---------------------------------------------------------------------------------------------

TEST(PaletteBackground, NeighbouringChaptersDifferInHue) {
    // The last pass compares 249 with 250. Running through this many chapters also covers the step
    // from the last gradient back to the first.
    for (int chapter = 1; chapter < 250; ++chapter) {
        const Palette::Gradient here = Palette::BackgroundGradient(chapter);
        const Palette::Gradient next = Palette::BackgroundGradient(chapter + 1);
        EXPECT_GE(HueDistance(here.top, next.top), 25.0) << "chapters " << chapter << " and " << chapter + 1;
        EXPECT_GE(HueDistance(here.bottom, next.bottom), 25.0)
            << "chapters " << chapter << " and " << chapter + 1;
    }
}

TEST(PaletteBackground, EachGradientIsOneOpaqueHueFromALightTopToADeeperBottom) {
    for (const Palette::Gradient& g : Palette::Gradients) {
        // The 20 degrees allowed within one gradient are fewer than the 25 required between
        // neighbouring chapters, so the shift inside a background stays smaller than the change to
        // the next.
        EXPECT_LE(HueDistance(g.top, g.bottom), 20.0);
        EXPECT_GT(Luminance(g.top), Luminance(g.bottom));
        EXPECT_EQ(g.top.a, 1.0f);
        EXPECT_EQ(g.bottom.a, 1.0f);
    }
}

TEST(PaletteBackground, ChapterNumbersOutsideTheMapStillGiveAGradientOfTheCycle) {
    // In C++ the remainder of a negative number is negative or zero, and INT_MIN - 1 overflows, so
    // a plain (chapter - 1) % size would fail on some of these.
    for (int chapter : {0, -1, -250, 251, 100000, INT_MIN, INT_MAX}) {
        const Palette::Gradient g = Palette::BackgroundGradient(chapter);
        const bool inCycle = std::ranges::any_of(Palette::Gradients, [&](const Palette::Gradient& entry) {
            // Both ends must match the same entry; a top from one gradient with a bottom from
            // another does not count.
            return entry.top == g.top && entry.bottom == g.bottom;
        });
        EXPECT_TRUE(inCycle) << "chapter " << chapter;
    }
}

// ---------------------------------------------------------------------------------------------
// Readability: a translucent background is judged over every background colour it can lie on
// ---------------------------------------------------------------------------------------------

// What the background is drawn as: flat, or one of the art kit's faces, whose gentle gradient
// runs from the full colour down to a share of it; a label must read over both ends.
enum class Face { Flat, Panel, Button };

struct ContrastCase {
    const char* what;
    Color foreground;
    Color background;
    double minimum;  // 4.5 for text, 3 for the puzzle's large letters and for marks
    Face face = Face::Flat;
};

std::vector<Color> FaceColours(Color colour, Face face) {
    const float shade = face == Face::Panel ? Palette::KitPanelShade : Palette::KitButtonShade;
    if (face == Face::Flat) return {colour};
    return {colour, Color{colour.r * shade, colour.g * shade, colour.b * shade, colour.a}};
}

// gtest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const ContrastCase& c, std::ostream* out) {
    *out << c.what;
}

const ContrastCase ContrastCases[] = {
    {"LettersOnShownCells", Palette::LetterDark, Palette::CellShown, 4.5},
    {"WheelLettersOnTheDisc", Palette::LetterDark, Palette::WheelDisc, 4.5},
    {"LabelsOnCards", Palette::TextDark, Palette::CardWhite, 4.5, Face::Panel},
    {"LabelsOnSecondaryButtons", Palette::TextDark, Palette::ButtonSecondary, 4.5, Face::Button},
    {"LabelsOnGreenButtons", Palette::TextLight, Palette::ButtonGreen, 4.5, Face::Button},
    {"LabelsOnBlueButtons", Palette::TextLight, Palette::ButtonBlue, 4.5, Face::Button},
    {"LabelsOnTopBarPills", Palette::TextLight, Palette::Pill, 4.5, Face::Button},
    {"NoticesOnTheirPills", Palette::TextLight, Palette::NoticePill, 4.5, Face::Button},
    {"LettersOnTracedTiles", Palette::TextLight, Palette::Accent, 3},
    {"TraceLineAcrossTheDisc", Palette::Accent, Palette::WheelDisc, 3},
    {"TheAlreadyFoundNotice", Palette::TextLight, Palette::NoticeBar, 4.5},
    {"PlusOneOverTheBonusButton", Palette::TextDark, Palette::CoinGold, 4.5},
    {"CaptionsOnCards", Palette::TextMuted, Palette::CardWhite, 4.5, Face::Panel},
    {"ChapterNamesOnTheirPlates", Palette::TextDark, Palette::MapPlate, 4.5},
};

class PaletteContrast : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(PaletteContrast, MeetsItsMinimumOverEveryBackground) {
    const ContrastCase& c = GetParam();
    for (Color face : FaceColours(c.background, c.face))
        for (Color under : AllBackgroundColours()) {
            const Color background = Over(face, under);
            EXPECT_GE(Contrast(Over(c.foreground, background), background), c.minimum)
                << c.what << " on " << face.r << "," << face.g << "," << face.b << " over background "
                << under.r << "," << under.g << "," << under.b;
        }
}

INSTANTIATE_TEST_SUITE_P(Palette, PaletteContrast, ::testing::ValuesIn(ContrastCases),
                         [](const ::testing::TestParamInfo<ContrastCase>& info) {
                             return std::string(info.param.what);
                         });

// A locked chapter's name and a locked level's number lie on their plate under the lock's veil;
// the plate is nearly opaque, so whatever card art lies beneath (black at worst), they stay readable.
TEST(PaletteMapContrast, LockedNamesAndNumbersStayReadableOverAnyCardArt) {
    std::vector<Color> art = AllBackgroundColours();
    art.insert(art.end(), {Color::Hex(0x000000), Color::Hex(0x121638), Color::Hex(0xFFFFFF)});
    for (const Color under : art) {
        const Color locked = Over(Palette::MapLockVeil, Over(Palette::MapPlate, under));
        EXPECT_GE(Contrast(Palette::TextDark, locked), 4.5) << under.r << "," << under.g << "," << under.b;
    }
}

TEST(PaletteContrastRatio, MatchesKnownValues) {  // guards the measure the rules rely on
    EXPECT_NEAR(Contrast(Color::Hex(0x000000), Color::Hex(0xFFFFFF)), 21.0, 1e-6);
    // This grey falls just short of the 4.5 limit, so it pins the measure down where a small error
    // would change a verdict.
    EXPECT_NEAR(Contrast(Color::Hex(0x777777), Color::Hex(0xFFFFFF)), 4.48, 0.01);
    EXPECT_NEAR(Contrast(Color::Hex(0x123456), Color::Hex(0x123456)), 1.0, 1e-9);
}

TEST(PaletteHue, MatchesKnownValues) {
    EXPECT_NEAR(Hue(Color::Hex(0xFF0000)), 0, 1e-6);
    EXPECT_NEAR(Hue(Color::Hex(0x00FF00)), 120, 1e-6);
    EXPECT_NEAR(Hue(Color::Hex(0x0000FF)), 240, 1e-6);
    // Magenta has red and blue equally large and takes the red branch, so it exercises the wrap of
    // a negative quotient.
    EXPECT_NEAR(Hue(Color::Hex(0xFF00FF)), 300, 1e-6);
    EXPECT_NEAR(HueDistance(Color::Hex(0xFF0000), Color::Hex(0xFF00FF)), 60, 1e-6);
}

}  // namespace

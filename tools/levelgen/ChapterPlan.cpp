#include "ChapterPlan.h"

#include <array>

namespace levelgen {

namespace {

// A run of levels with one wheel size, up to chapter lastChapter level lastLevel. Within a band the
// later levels of a chapter take the larger word count first, and the share of such levels grows
// chapter by chapter; each band starts at the count the previous one grew to or with a larger
// wheel, so the words per chapter never drop. The first chapters are bands of one chapter each, so
// the grid takes a new shape every few levels while a beginner learns the game.
struct Band {
    int lastChapter;
    int lastLevel;
    int wheelSize;
    int fewerWords;
    int moreWords;
    int seedMaxTier;
    int hiddenMaxTier;
    int minHiddenLength;
    double lengthBias;
    double tierWeight;
    bool allCommonHidden;
};

constexpr int kLast = ChapterPlan::kLevelsPerChapter;

// On the first wheels no common word is left over for the extras, so a beginner never finds an
// everyday word that the grid refuses. Later chapters hide rarer words (a smaller tierWeight, a
// larger hiddenMaxTier) and longer ones.
// Rows must fit the screen: the longest hidden word (the seed, as long as the wheel) may have at
// most 3 letters with 2 rows, 5 with 3 rows, 6 with 4 rows and 8 with 5 to 7 rows.
constexpr std::array<Band, 14> kBands{{
    {1, 3, 3, 2, 2, 20, 20, 3, 0.0, 2.0, true},
    {1, kLast, 4, 3, 3, 10, 20, 3, 0.2, 2.0, false},
    {2, kLast, 4, 3, 4, 10, 20, 3, 0.2, 2.0, false},
    {3, kLast, 5, 3, 4, 10, 20, 3, 0.3, 2.0, false},
    {5, kLast, 5, 4, 5, 10, 20, 3, 0.3, 2.0, false},
    {8, kLast, 6, 4, 5, 20, 20, 3, 0.4, 2.0, false},
    {10, kLast, 6, 5, 5, 20, 20, 3, 0.4, 2.0, false},
    {40, kLast, 6, 5, 5, 20, 35, 3, 0.4, 1.8, false},
    {100, kLast, 6, 5, 6, 20, 35, 3, 0.5, 1.6, false},
    {140, kLast, 6, 6, 6, 35, 35, 3, 0.6, 1.5, false},
    {190, kLast, 7, 6, 7, 35, 35, 3, 0.6, 0.9, false},
    {215, kLast, 7, 7, 7, 35, 50, 4, 0.8, 0.8, false},
    {235, kLast, 8, 7, 7, 35, 50, 4, 1.0, 0.7, false},
    {ChapterPlan::kChapters, kLast, 8, 7, 7, 50, 50, 4, 1.2, 0.6, false},
}};

// The longest word R rows may hold on screen, as the comment above the bands says.
constexpr int LongestWordFor(int rows) {
    return rows <= 2 ? 3 : rows == 3 ? 5 : rows == 4 ? 6 : ChapterPlan::kMostWheelLetters;
}

// Every band's seed word, as long as its wheel, fits the grid at its fewer rows; no band goes past
// the play screen's limits.
constexpr bool BandsFitTheScreen() {
    for (const Band& band : kBands)
        if (band.wheelSize > ChapterPlan::kMostWheelLetters || band.moreWords > ChapterPlan::kMostRows ||
            band.fewerWords > band.moreWords || band.wheelSize > LongestWordFor(band.fewerWords))
            return false;
    return true;
}
static_assert(BandsFitTheScreen());

// The game opens on this wheel: the first-level guide is written around it.
constexpr std::string_view kFirstWheel = "tra";

bool Within(const Band& band, int chapter, int level) {
    return chapter < band.lastChapter || (chapter == band.lastChapter && level <= band.lastLevel);
}

}  // namespace

LevelRules ChapterPlan::For(int chapter, int level) {
    int firstChapter = 1;
    const Band* band = &kBands.back();
    for (const Band& candidate : kBands) {
        if (Within(candidate, chapter, level)) {
            band = &candidate;
            break;
        }
        firstChapter = candidate.lastLevel == kLast ? candidate.lastChapter + 1 : candidate.lastChapter;
    }
    const int span = band->lastChapter - firstChapter + 1;
    const int largerLevels = kLevelsPerChapter * (chapter - firstChapter + 1) / (span + 1);
    const bool larger = level > kLevelsPerChapter - largerLevels;
    return {.wheelSize = band->wheelSize,
            .wordCount = larger ? band->moreWords : band->fewerWords,
            .seedMaxTier = band->seedMaxTier,
            .hiddenMaxTier = band->hiddenMaxTier,
            .minHiddenLength = band->minHiddenLength,
            .lengthBias = band->lengthBias,
            .tierWeight = band->tierWeight,
            .allCommonHidden = band->allCommonHidden,
            .wheel = chapter == 1 && level == 1 ? kFirstWheel : std::string_view{}};
}

LevelRules ChapterPlan::ForDay(std::chrono::year_month_day day) {
    const std::chrono::weekday weekday{std::chrono::sys_days{day}};
    const bool weekend = weekday == std::chrono::Saturday || weekday == std::chrono::Sunday;
    return {.wheelSize = 6,
            .wordCount = weekend ? 6 : 5,
            .seedMaxTier = 35,
            .hiddenMaxTier = 35,
            .minHiddenLength = 3,
            .lengthBias = 0.6,
            .tierWeight = 1.5,
            .allCommonHidden = false};
}

}  // namespace levelgen

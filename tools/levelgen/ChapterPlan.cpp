#include "ChapterPlan.h"

#include <array>

namespace levelgen {

namespace {

// A run of chapters with one wheel size. Within a band the later levels of a chapter take the
// larger word count first, and the share of such levels grows chapter by chapter; each band
// starts at the count the previous one grew to, so the words per chapter never drop.
struct Band {
    int lastChapter;
    int wheelSize;
    int fewerWords;
    int moreWords;
    int seedMaxTier;
    int hiddenMaxTier;
    int minHiddenLength;
    double lengthBias;
    bool allCommonHidden;
};

// On the first wheels no common word is left over for the extras, so a beginner never finds an
// everyday word that the grid refuses.
// Rows must fit the screen: the longest hidden word (the seed, as long as the wheel) may have at
// most 3 letters with 2 rows, 5 with 3 rows, 6 with 4 rows and 7 with 5 or 6 rows.
constexpr std::array<Band, 8> kBands{{
    {2, 3, 2, 3, 20, 20, 3, 0.0, true},
    {12, 4, 3, 3, 10, 20, 3, 0.2, false},
    {26, 5, 3, 4, 10, 20, 3, 0.3, false},
    {40, 5, 4, 4, 20, 35, 3, 0.4, false},
    {110, 6, 4, 5, 20, 35, 3, 0.5, false},
    {170, 7, 5, 6, 35, 35, 3, 0.6, false},
    {210, 7, 6, 6, 35, 50, 4, 0.8, false},
    {ChapterPlan::kChapters, 7, 6, 6, 35, 50, 4, 1.2, false},
}};

}  // namespace

LevelRules ChapterPlan::For(int chapter, int level) {
    int firstChapter = 1;
    const Band* band = &kBands.back();
    for (const Band& candidate : kBands) {
        if (chapter <= candidate.lastChapter) {
            band = &candidate;
            break;
        }
        firstChapter = candidate.lastChapter + 1;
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
            .allCommonHidden = band->allCommonHidden};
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
            .allCommonHidden = false};
}

}  // namespace levelgen

#pragma once
// How hard each level is: the difficulty curve of the game, chapter by chapter, and the size of
// the level of the day.
#include <chrono>
#include <string_view>

namespace levelgen {

struct LevelRules {
    int wheelSize = 0;             // tiles on the wheel; the seed word has this many letters
    int wordCount = 0;             // hidden words, that is rows of the grid
    int seedMaxTier = 0;           // largest scowl tier the seed word may come from
    int hiddenMaxTier = 0;         // largest scowl tier for the other hidden words
    int minHiddenLength = 0;       // shortest hidden word
    double lengthBias = 0;         // how strongly longer hidden words are preferred over common ones
    double tierWeight = 0;         // how strongly common hidden words are preferred over rarer ones
    bool allCommonHidden = false;  // every word within hiddenMaxTier must be a row (gentlest start)
    std::string_view wheel;        // the wheel's letters in the order shown, when fixed; empty to draw
};

class ChapterPlan {
public:
    static constexpr int kChapters = 250;
    static constexpr int kLevelsPerChapter = 5;
    static constexpr int kMostWheelLetters = 8;  // the largest wheel the play screen lays out
    static constexpr int kMostRows = 7;          // and the most rows its grid holds

    // The first and last dates with a level of the day.
    static constexpr std::chrono::year_month_day kFirstDay{std::chrono::year{2027}, std::chrono::January,
                                                           std::chrono::day{1}};
    static constexpr std::chrono::year_month_day kLastDay{std::chrono::year{2029}, std::chrono::December,
                                                          std::chrono::day{31}};

    static LevelRules For(int chapter, int level);  // chapter 1..kChapters, level 1..kLevelsPerChapter
    // A mid-game level for every date, one more word at the weekend when players have more time.
    static LevelRules ForDay(std::chrono::year_month_day day);
};

}  // namespace levelgen

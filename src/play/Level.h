#pragma once
// The level record: the letters of the wheel and the two word lists, shipped as a data asset.
#include <optional>
#include <string>

namespace play {

struct Level {
    std::string word;            // the wheel's letters, one per tile, any order and case
    std::string answersList;     // hidden words separated by single spaces
    std::string extraWordsList;  // further valid words separated by single spaces; may be empty

    static std::string PathFor(int chapter, int level);  // "Levels/Chapter_<chapter>/Lvl_<level>"
    // The record at PathFor(chapter, level); nullopt and a log line naming the path when it is
    // missing, malformed (not an object, "word" or "answersList" not texts, "extraWordsList"
    // present but not a text) or unsolvable (an empty word; a blank, repeated or too long answer,
    // or one whose letters the wheel does not hold).
    static std::optional<Level> Load(int chapter, int level);
    static bool Exists(int chapter, int level);  // whether a file lies at PathFor(chapter, level), quietly
};

}  // namespace play

#pragma once
// The level record: the letters of the wheel and the two word lists, shipped as a data asset.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace play {

struct Level {
    // The most tiles the wheel can hold apart: up to 7 sit 1.2 units from its centre and take a
    // finger within 0.5 units; 8 need a wider ring and smaller tiles (BottomWordManager::RingFor),
    // and more would be too small to read and to touch.
    static constexpr std::size_t kMostWheelLetters = 8;
    // A record is three short texts (the shipped ones stay under 1.2 KB); a larger file is refused
    // before it is read and parsed.
    static constexpr std::uintmax_t kMostRecordBytes = 64 * 1024;


    std::string word;            // the wheel's letters, one per tile, any order and case
    std::string answersList;     // hidden words separated by single spaces
    std::string extraWordsList;  // further valid words separated by single spaces; may be empty

    static std::string PathFor(int chapter, int level);  // "Levels/Chapter_<chapter>/Lvl_<level>"
    // The record at PathFor(chapter, level); nullopt and a log line naming the path when it is
    // missing, larger than kMostRecordBytes, malformed (not an object, "word" or "answersList" not
    // texts, "extraWordsList" present but not a text) or unsolvable (an empty word or one of more
    // than kMostWheelLetters letters; a blank, repeated or too long answer, or one whose letters
    // the wheel does not hold).
    static std::optional<Level> Load(int chapter, int level);
    static std::optional<Level> LoadAt(const std::string& path);  // the same checks for the record at path
    static bool Exists(int chapter, int level);  // whether a file lies at PathFor(chapter, level), quietly
};

}  // namespace play

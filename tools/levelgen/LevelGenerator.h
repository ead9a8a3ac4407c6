#pragma once
// Makes the levels in game order. Each wheel comes from a seed word as long as the wheel, so the
// longest hidden word uses every tile; the other hidden words are the most common words the wheel
// makes, and the extra words are all the rest.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ChapterPlan.h"
#include "GeneratedLevel.h"
#include "Rng.h"
#include "WordBank.h"

namespace levelgen {

class LevelGenerator {
public:
    static constexpr int kMaxLetterSetUses = 2;       // one letter set serves at most this many levels
    static constexpr int kMinLevelsBetweenUses = 25;  // and never twice within this many levels

    LevelGenerator(const WordBank& bank, std::uint64_t seed);
    // The level after the previous call's (chapter 1 level 1 first, then the days), made to rules;
    // nullopt when no seed word fits.
    std::optional<GeneratedLevel> Next(const LevelRules& rules);

private:
    bool LetterSetFree(const std::string& key, bool allowReuse) const;
    std::optional<GeneratedLevel> Build(const BankWord& seedWord, const LevelRules& rules);
    std::vector<std::string> PickHidden(const BankWord& seedWord,
                                        const std::vector<const BankWord*>& formable,
                                        const LevelRules& rules);
    std::string Scramble(const std::string& seedText, const std::vector<std::string>& answers);

    const WordBank& bank;
    Rng rng;
    std::map<int, std::vector<const BankWord*>> seedsBySize;  // most common tier first, shuffled within
    std::map<std::string, std::vector<int>> letterSetUses;    // letter set key -> levels that used it
    int levelIndex = 0;                                       // 0-based position in game order
};

}  // namespace levelgen

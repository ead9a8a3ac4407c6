#pragma once
// The words a level may use, read from Debian's scowl lists: lower-case a-z words from 3 letters
// to the largest wheel's from the english-words and american-words lists of sizes 10 to 70, each
// with the smallest size (the most common tier) that lists it. Proper names, abbreviations,
// contractions, possessives and capitalised words live in other scowl files or fail the a-z test,
// so they never enter; blocked words are left out, and so are words that WordNet knows only as
// slurs or insults.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Blocklist.h"
#include "ChapterPlan.h"
#include "LetterBag.h"
#include "WordNet.h"

namespace levelgen {

struct BankWord {
    std::string text;
    int tier;  // scowl size: 10 is the most common tier, 70 the largest read
    LetterBag letters;
};

class WordBank {
public:
    static constexpr std::array<int, 8> kTiers{10, 20, 35, 40, 50, 55, 60, 70};
    static constexpr std::size_t kMinLength = 3;  // no two-letter words anywhere in the game
    static constexpr std::size_t kMaxLength = ChapterPlan::kMostWheelLetters;

    // Reads every list of kTiers from scowlDir; nullopt (after a message on stderr) when one is missing.
    static std::optional<WordBank> Load(const std::filesystem::path& scowlDir, const Blocklist& blocklist,
                                        const meaningsgen::WordNet& wordNet);
    static int TierRank(int tier);                                            // 0 for the most common tier
    const std::vector<BankWord>& Words() const;                               // sorted by text
    std::vector<const BankWord*> FormableFrom(const LetterBag& wheel) const;  // in text order
    std::size_t OffensiveLeftOut() const;  // words read but left out as only offensive in WordNet

private:
    std::vector<BankWord> words;
    std::size_t offensiveLeftOut = 0;
};

}  // namespace levelgen

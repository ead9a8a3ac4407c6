#pragma once
// The words a level may use, read from Debian's scowl lists: lower-case a-z words of 3 to 7
// letters from the english-words and american-words lists of sizes 10 to 70, each with the
// smallest size (the most common tier) that lists it. Proper names, abbreviations, contractions,
// possessives and capitalised words live in other scowl files or fail the a-z test, so they never
// enter; blocked words are left out.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Blocklist.h"
#include "LetterBag.h"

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
    static constexpr std::size_t kMaxLength = 7;  // the largest wheel

    // Reads every list of kTiers from scowlDir; nullopt (after a message on stderr) when one is missing.
    static std::optional<WordBank> Load(const std::filesystem::path& scowlDir, const Blocklist& blocklist);
    static int TierRank(int tier);                                            // 0 for the most common tier
    const std::vector<BankWord>& Words() const;                               // sorted by text
    std::vector<const BankWord*> FormableFrom(const LetterBag& wheel) const;  // in text order

private:
    std::vector<BankWord> words;
};

}  // namespace levelgen

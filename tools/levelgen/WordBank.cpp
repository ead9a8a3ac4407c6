/*
 * Merges the word lists into one map from word to smallest tier, filters that map and keeps the
 * rest as the bank's vector. Load does all the reading and filtering; the other methods only look
 * things up in its result. FormableFrom hands out pointers into that vector, so the bank must
 * outlive whoever holds them.
 */
#include "WordBank.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>

#include "MeaningBook.h"

namespace levelgen {

namespace {

bool IsPlainWord(const std::string& line) {
    return line.size() >= WordBank::kMinLength && line.size() <= WordBank::kMaxLength &&
           std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Adds the plain words of one list to tiers, keeping the smallest tier seen for a word.
bool ReadList(const std::filesystem::path& file, int tier, std::map<std::string, int>& tiers) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "levelgen: cannot read the word list " << file << '\n';
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!IsPlainWord(line)) continue;
        auto [it, inserted] = tiers.emplace(line, tier);
        // The min makes the result independent of the order in which the lists are read.
        if (!inserted) it->second = std::min(it->second, tier);
    }
    return true;
}

}  // namespace

std::optional<WordBank> WordBank::Load(const std::filesystem::path& scowlDir, const Blocklist& blocklist,
                                       const meaningsgen::WordNet& wordNet) {
    std::map<std::string, int> tiers;
    for (int tier : kTiers)
        for (const char* list : {"english-words.", "american-words."})
            if (!ReadList(scowlDir / (list + std::to_string(tier)), tier, tiers)) return std::nullopt;
    WordBank bank;
    // The map iterates in text order, which gives Words() its sorted order and a seeded shuffle
    // the same starting point on every run. Blocked words are dropped first, so they do not add to
    // offensiveLeftOut.
    for (const auto& [text, tier] : tiers) {
        if (blocklist.Contains(text)) continue;
        if (meaningsgen::MeaningBook::OnlyOffensive(wordNet, text)) {
            ++bank.offensiveLeftOut;
            continue;
        }
        bank.words.push_back({text, tier, LetterBag(text)});
    }
    return bank;
}

int WordBank::TierRank(int tier) {
    // The rank is the position in kTiers, so 35 gives 2 and 70 gives 7; a tier not in the table
    // gives 8.
    return static_cast<int>(std::find(kTiers.begin(), kTiers.end(), tier) - kTiers.begin());
}

const std::vector<BankWord>& WordBank::Words() const {
    return words;
}

std::vector<const BankWord*> WordBank::FormableFrom(const LetterBag& wheel) const {
    std::vector<const BankWord*> formable;
    for (const BankWord& word : words)
        if (wheel.Holds(word.letters)) formable.push_back(&word);
    return formable;
}

std::size_t WordBank::OffensiveLeftOut() const {
    return offensiveLeftOut;
}

}  // namespace levelgen

#include "LevelGenerator.h"

#include <algorithm>

namespace levelgen {

namespace {

bool ByLengthThenText(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

LevelGenerator::LevelGenerator(const WordBank& bank, std::uint64_t seed) : bank(bank), rng(seed) {
    for (const BankWord& word : bank.Words())
        if (word.letters.Distinct() >= 2) seedsBySize[static_cast<int>(word.text.size())].push_back(&word);
    for (auto& [size, seeds] : seedsBySize) {
        rng.Shuffle(seeds);
        std::stable_sort(seeds.begin(), seeds.end(),
                         [](const BankWord* a, const BankWord* b) { return a->tier < b->tier; });
    }
}

std::optional<GeneratedLevel> LevelGenerator::Next(const LevelRules& rules) {
    // A fresh letter set is always preferred; a used one only when no fresh one fits.
    const std::string fixedKey = LetterBag(rules.wheel).Key();
    for (bool allowReuse : {false, true}) {
        for (const BankWord* seedWord : seedsBySize[rules.wheelSize]) {
            if (seedWord->tier > rules.seedMaxTier) continue;
            const std::string key = seedWord->letters.Key();
            if (!rules.wheel.empty() && key != fixedKey) continue;
            if (!LetterSetFree(key, allowReuse)) continue;
            if (std::optional<GeneratedLevel> made = Build(*seedWord, rules)) {
                letterSetUses[key].push_back(levelIndex++);
                return made;
            }
        }
    }
    return std::nullopt;
}

bool LevelGenerator::LetterSetFree(const std::string& key, bool allowReuse) const {
    const auto found = letterSetUses.find(key);
    if (found == letterSetUses.end()) return true;
    const std::vector<int>& uses = found->second;
    return allowReuse && static_cast<int>(uses.size()) < kMaxLetterSetUses &&
           levelIndex - uses.back() >= kMinLevelsBetweenUses;
}

std::optional<GeneratedLevel> LevelGenerator::Build(const BankWord& seedWord, const LevelRules& rules) {
    const std::vector<const BankWord*> formable = bank.FormableFrom(seedWord.letters);
    std::vector<std::string> answers = PickHidden(seedWord, formable, rules);
    if (static_cast<int>(answers.size()) < rules.wordCount) return std::nullopt;
    // Shortest first, so the rows build a tidy shape; equal lengths keep the order they were picked in.
    std::stable_sort(answers.begin(), answers.end(),
                     [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    GeneratedLevel made;
    for (const BankWord* word : formable)
        if (std::find(answers.begin(), answers.end(), word->text) == answers.end())
            made.extras.push_back(word->text);
    std::sort(made.extras.begin(), made.extras.end(), ByLengthThenText);
    made.word = rules.wheel.empty() ? Scramble(seedWord.text, answers) : std::string(rules.wheel);
    made.answers = std::move(answers);
    return made;
}

std::vector<std::string> LevelGenerator::PickHidden(const BankWord& seedWord,
                                                    const std::vector<const BankWord*>& formable,
                                                    const LevelRules& rules) {
    // Lower scores win: common tiers first by tierWeight per tier, longer words ahead by lengthBias
    // per letter, and a jitter so that equally common words take turns across levels.
    std::vector<std::pair<double, const BankWord*>> scored;
    for (const BankWord* word : formable) {
        if (word == &seedWord || word->tier > rules.hiddenMaxTier ||
            static_cast<int>(word->text.size()) < rules.minHiddenLength)
            continue;
        const double score = rules.tierWeight * WordBank::TierRank(word->tier) + 2.0 * rng.Unit() -
                             rules.lengthBias * static_cast<double>(word->text.size() - WordBank::kMinLength);
        scored.emplace_back(score, word);
    }
    if (rules.allCommonHidden && static_cast<int>(scored.size()) + 1 > rules.wordCount) return {};
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->text < b.second->text;
    });
    std::vector<std::string> hidden{seedWord.text};
    for (std::size_t i = 0; i < scored.size() && static_cast<int>(hidden.size()) < rules.wordCount; ++i)
        hidden.push_back(scored[i].second->text);
    return hidden;
}

std::string LevelGenerator::Scramble(const std::string& seedText, const std::vector<std::string>& answers) {
    // The wheel must not spell the seed. Spelling another hidden word is only avoided for a few
    // tries: a wheel whose every order is a hidden word would otherwise never end the loop.
    constexpr int kTriesToAvoidWords = 16;
    std::string wheel = seedText;
    int tries = 0;
    do {
        rng.Shuffle(wheel);
    } while (wheel == seedText || (tries++ < kTriesToAvoidWords &&
                                   std::find(answers.begin(), answers.end(), wheel) != answers.end()));
    return wheel;
}

}  // namespace levelgen

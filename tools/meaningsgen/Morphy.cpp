/*
 * Finds the dictionary forms behind an inflected word by trying irregular forms, then the word
 * itself, then suffix rules. A candidate is kept only if WordNet lists it in the requested part of
 * speech, so the rules may guess freely.
 */
#include "Morphy.h"

#include <algorithm>
#include <span>
#include <utility>

namespace meaningsgen {

namespace {

using Rule = std::pair<const char*, const char*>;  // suffix, ending

// WordNet's detachment rules (morphy(7WN)), in its order.
constexpr Rule kNounRules[] = {{"s", ""},     {"ses", "s"},   {"xes", "x"},  {"zes", "z"},
                               {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
// Some suffixes appear twice because spelling alone cannot decide: "hoping" is tried as both
// "hope" and "hop", and each one found is kept.
constexpr Rule kVerbRules[] = {{"s", ""},  {"ies", "y"}, {"es", "e"},  {"es", ""},
                               {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr Rule kAdjectiveRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

std::span<const Rule> RulesOf(PartOfSpeech pos) {
    switch (pos) {
        case PartOfSpeech::Noun: return kNounRules;
        case PartOfSpeech::Verb: return kVerbRules;
        case PartOfSpeech::Adjective: return kAdjectiveRules;
        // Adverbs have no suffix rules, so only the exceptions and the word itself can match.
        case PartOfSpeech::Adverb: return {};
    }
    return {};
}

void AddOnce(std::vector<std::string>& forms, const std::string& form) {
    if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
}

}  // namespace

std::vector<std::string> Morphy::BaseForms(const WordNet& wordNet, const std::string& word, PartOfSpeech pos) {
    std::vector<std::string> forms;
    for (const std::string& base : wordNet.Exceptions(word, pos))
        if (wordNet.Find(base, pos)) AddOnce(forms, base);
    if (wordNet.Find(word, pos)) AddOnce(forms, word);
    for (const auto& [suffix, ending] : RulesOf(pos)) {
        const std::string_view tail(suffix);
        // The suffix must leave at least one letter: "women" becomes "woman", but "men" is skipped
        // here and relies on the exceptions.
        if (word.size() <= tail.size() || !word.ends_with(tail)) continue;
        const std::string base = word.substr(0, word.size() - tail.size()) + ending;
        if (wordNet.Find(base, pos)) AddOnce(forms, base);
    }
    return forms;
}

}  // namespace meaningsgen

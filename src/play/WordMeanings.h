#pragma once
// The meanings of the level words, from the shipped asset "meanings/meanings.tsv" (made from
// WordNet by tools/meaningsgen): a word's part of speech and first senses, inflected words
// through their base form. Read once, on the first look-up.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace play {

struct WordSense {
    std::string partOfSpeech;  // "noun", "verb", "adjective" or "adverb"
    std::string baseForm;      // the base word in lower case when the sense is of a base form; else empty
    std::string definition;
};

struct WordMeaning {
    std::string word;  // as looked up
    std::vector<WordSense> senses;  // never empty
};

class WordMeanings {
public:
    static constexpr std::string_view kAssetPath = "meanings/meanings.tsv";

    // The meaning of an upper-case level word; nullopt when the asset has no entry for it (or is missing).
    static std::optional<WordMeaning> Find(std::string_view word);
    static bool Has(std::string_view word);  // whether Find(word) gives a meaning
    static void Unload();                    // forgets the asset, so the next look-up reads it again
};

}  // namespace play

#pragma once
// Reads the WordNet database files of one folder (Debian's wordnet-base: index.*, data.*, *.exc):
// the lemmas of each part of speech with their senses in WordNet's order, the glosses of the
// senses asked for, and the exception lists of irregular forms.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace meaningsgen {

enum class PartOfSpeech { Noun, Verb, Adjective, Adverb };
inline constexpr std::array<PartOfSpeech, 4> kPartsOfSpeech{PartOfSpeech::Noun, PartOfSpeech::Verb,
                                                            PartOfSpeech::Adjective, PartOfSpeech::Adverb};

struct IndexEntry {
    int taggedSenses = 0;                  // how often the lemma was seen in the tagged corpus
    std::vector<std::uint32_t> synsets;    // byte offsets into the data file, most frequent sense first
};

struct Synset {
    std::vector<std::string> words;        // as WordNet spells them: capitals mark proper names
    std::vector<std::uint32_t> usages;     // usage-domain synsets (";u" pointers), e.g. obscenity
    std::string definition;                // the gloss without its quoted examples
};

class WordNet {
public:
    // Reads the index and exception files of folder; nullopt (after a message on stderr) when one is missing.
    static std::optional<WordNet> Load(const std::filesystem::path& folder);

    const IndexEntry* Find(const std::string& lemma, PartOfSpeech pos) const;  // null when not a lemma
    // Irregular forms: the base forms the exception list gives for an inflected word (may be empty).
    const std::vector<std::string>& Exceptions(const std::string& word, PartOfSpeech pos) const;
    std::optional<Synset> ReadSynset(PartOfSpeech pos, std::uint32_t offset) const;  // from the data file

    static const char* Name(PartOfSpeech pos);  // "noun", "verb", "adjective", "adverb"
    static char Letter(PartOfSpeech pos);       // 'n', 'v', 'a', 'r'

private:
    struct PartFiles {
        std::unordered_map<std::string, IndexEntry> index;
        std::unordered_map<std::string, std::vector<std::string>> exceptions;
        std::filesystem::path data;
    };
    std::array<PartFiles, 4> parts;
    mutable std::array<std::ifstream, 4> dataFiles;
};

}  // namespace meaningsgen

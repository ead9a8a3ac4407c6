/*
 * Reads WordNet's text database in two stages. Load fills one index map and one exception map for
 * each part of speech and only notes where the data file is. Find then gives the byte offsets of a
 * lemma's senses, and ReadSynset uses such an offset to read one line of that data file. The
 * enum's value is the slot in both arrays, parts and dataFiles. ReadSynset is const but opens and
 * moves the shared streams in dataFiles, so calls on one object must not overlap.
 */
#include "WordNet.h"

#include <iostream>
#include <sstream>

namespace meaningsgen {

namespace {

const char* FileStem(PartOfSpeech pos) {
    switch (pos) {
        case PartOfSpeech::Noun: return "noun";
        case PartOfSpeech::Verb: return "verb";
        case PartOfSpeech::Adjective: return "adj";
        case PartOfSpeech::Adverb: return "adv";
    }
    return "";
}

// index.<pos> lines: lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offsets...
// The licence header lines start with a blank.
bool ReadIndex(const std::filesystem::path& file, std::unordered_map<std::string, IndexEntry>& index) {
    std::ifstream in(file);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        // Skipping on the blank keeps the licence text from being parsed as lemmas.
        if (line.empty() || line[0] == ' ') continue;
        std::istringstream fields(line);
        std::string lemma, pos;
        int synsetCount = 0, pointerCount = 0;
        fields >> lemma >> pos >> synsetCount >> pointerCount;
        // The number of pointer symbols varies, so the sense count can only be reached by counting
        // them off. The count is tested before the read: with "2 @ ~ 7" the loop takes "@" and "~"
        // and leaves 7 for senseCount.
        for (std::string symbol; pointerCount > 0 && fields >> symbol;) --pointerCount;
        int senseCount = 0;
        IndexEntry entry;
        fields >> senseCount >> entry.taggedSenses;
        // The offsets are padded with zeros but read as decimal, so "00001740" becomes 1740. The
        // loop ends at the end of the line.
        for (std::uint32_t offset; fields >> offset;) entry.synsets.push_back(offset);
        // emplace keeps the first entry should a lemma come twice.
        index.emplace(std::move(lemma), std::move(entry));
    }
    return true;
}

// <pos>.exc lines: inflected base [base...]
bool ReadExceptions(const std::filesystem::path& file, std::unordered_map<std::string, std::vector<std::string>>& out) {
    std::ifstream in(file);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string inflected;
        if (!(fields >> inflected)) continue;
        // Several lines for one inflected form add to the same list, in file order.
        std::vector<std::string>& bases = out[inflected];
        for (std::string base; fields >> base;) bases.push_back(base);
    }
    return true;
}

// The gloss is "definition; "example"; ...": the examples are dropped.
std::string Definition(std::string gloss) {
    // Cuts at the first example: a small dog; "it barked" becomes a small dog.
    if (const std::size_t quote = gloss.find("; \""); quote != std::string::npos) gloss.resize(quote);
    if (!gloss.empty() && gloss.front() == '"') gloss.clear();  // a gloss of examples only
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';')) gloss.pop_back();
    return gloss;
}

}  // namespace

std::optional<WordNet> WordNet::Load(const std::filesystem::path& folder) {
    WordNet wordNet;
    for (PartOfSpeech pos : kPartsOfSpeech) {
        // Works because the enumerators count from 0 and there are as many slots as parts of
        // speech.
        PartFiles& part = wordNet.parts[static_cast<std::size_t>(pos)];
        const std::string stem = FileStem(pos);
        const std::filesystem::path index = folder / ("index." + stem), exceptions = folder / (stem + ".exc");
        part.data = folder / ("data." + stem);
        // The data file is only checked for existence here; ReadSynset opens it on first use.
        if (!ReadIndex(index, part.index) || !ReadExceptions(exceptions, part.exceptions) ||
            !std::filesystem::is_regular_file(part.data)) {
            std::cerr << "meaningsgen: cannot read the WordNet files of " << folder << " (index." << stem << ", "
                      << stem << ".exc, data." << stem << ")\n";
            return std::nullopt;
        }
    }
    // Moved into the optional, since the streams in dataFiles make a WordNet impossible to copy.
    return wordNet;
}

// The pointer leads into the map, which nothing changes after Load, so it holds as long as the
// WordNet does.
const IndexEntry* WordNet::Find(const std::string& lemma, PartOfSpeech pos) const {
    const auto& index = parts[static_cast<std::size_t>(pos)].index;
    const auto found = index.find(lemma);
    return found == index.end() ? nullptr : &found->second;
}

const std::vector<std::string>& WordNet::Exceptions(const std::string& word, PartOfSpeech pos) const {
    // Static, so that the reference returned for a word without exceptions outlives the call.
    static const std::vector<std::string> none;
    const auto& exceptions = parts[static_cast<std::size_t>(pos)].exceptions;
    const auto found = exceptions.find(word);
    return found == exceptions.end() ? none : found->second;
}

// data.<pos> lines: offset lex_filenum ss_type w_cnt(hex) [word lex_id]... p_cnt [symbol offset pos source/target]...
// [frames] | gloss
std::optional<Synset> WordNet::ReadSynset(PartOfSpeech pos, std::uint32_t offset) const {
    // The offset must come from an index entry of the same pos, because it counts bytes from the
    // start of that data file to the start of a line.
    const std::size_t slot = static_cast<std::size_t>(pos);
    std::ifstream& in = dataFiles[slot];
    // Binary mode keeps the offsets true byte positions, without newline translation.
    if (!in.is_open()) in.open(parts[slot].data, std::ios::binary);
    // A failed earlier read leaves the stream in an error state, in which seekg would do nothing.
    in.clear();
    in.seekg(offset);
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    const std::size_t bar = line.find(" | ");
    if (bar == std::string::npos) return std::nullopt;
    Synset synset;
    synset.definition = Definition(line.substr(bar + 3));
    std::istringstream fields(line.substr(0, bar));
    std::string ignored, wordCountHex;
    fields >> ignored >> ignored >> ignored >> wordCountHex;
    // The word count is hexadecimal: "0a" means ten words, where a decimal reading would give 0.
    const int words = std::stoi(wordCountHex, nullptr, 16);
    for (int i = 0; i < words; ++i) {
        std::string word, lexId;
        fields >> word >> lexId;
        // For example "galore(ip)" is kept as "galore".
        if (const std::size_t marker = word.find('('); marker != std::string::npos) word.resize(marker);  // adj. markers
        synset.words.push_back(word);
    }
    int pointers = 0;
    fields >> pointers;
    for (int i = 0; i < pointers; ++i) {
        std::string symbol, target, targetPos, sourceTarget;
        // All four fields are taken even for pointers that are not kept, so the next round starts
        // at a symbol.
        fields >> symbol >> target >> targetPos >> sourceTarget;
        if (symbol == ";u") synset.usages.push_back(static_cast<std::uint32_t>(std::stoul(target)));
    }
    return synset;
}

const char* WordNet::Name(PartOfSpeech pos) {
    switch (pos) {
        case PartOfSpeech::Noun: return "noun";
        case PartOfSpeech::Verb: return "verb";
        case PartOfSpeech::Adjective: return "adjective";
        case PartOfSpeech::Adverb: return "adverb";
    }
    return "";
}

char WordNet::Letter(PartOfSpeech pos) {
    switch (pos) {
        case PartOfSpeech::Noun: return 'n';
        case PartOfSpeech::Verb: return 'v';
        case PartOfSpeech::Adjective: return 'a';
        case PartOfSpeech::Adverb: return 'r';
    }
    return '?';
}

}  // namespace meaningsgen

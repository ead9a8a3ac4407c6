/*
 * Finds the dictionary senses of a word, judges which are fit to show, and formats them as lines
 * of text. LemmasOf is the common start: it gathers the word's own lemmas and its base forms in
 * order of preference, and both SensesOf and OnlyOffensive walk that list, reading each synset as
 * they go. SharedBase then compares two finished sense lists to tell whether RedirectLine can
 * stand in for Line. Nothing is kept between calls except one compiled regular expression.
 */
#include "MeaningBook.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "Morphy.h"

namespace meaningsgen {

namespace {

// Usage domains of vulgar and slurring senses: obscenity, disparagement, ethnic slur, profanity.
constexpr std::uint32_t kOffensiveUsages[] = {7124340, 6717170, 6718862, 7128527};
// Brand and trade names, which a card never shows either: they read as proper names.
constexpr std::uint32_t kNameUsages[] = {6845599, 6851742};

bool HasUsage(const Synset& synset, const std::uint32_t* first, const std::uint32_t* last) {
    return std::any_of(synset.usages.begin(), synset.usages.end(),
                       [&](std::uint32_t usage) { return std::find(first, last, usage) != last; });
}

// Many slurs carry no usage domain, only a gloss that says so ("a disparaging term for a British
// person"); this is every wording of that kind WordNet uses.
bool GlossSaysOffensive(const std::string& definition) {
    // Static, so the costly compilation happens once. The adjective must stand right before the
    // noun and "for" right after it: "offensive terms for" matches, while "offensive to the smell"
    // does not.
    static const std::regex said("(offensive|disparaging|derogatory|vulgar|obscene|contemptuous) "
                                 "(term|name|word|slang|expression)s? for",
                                 std::regex::icase);
    return std::regex_search(definition, said);
}

// One base form in one part of speech. A word can yield several, for example as a noun and as a
// verb.
struct LemmaSenses {
    PartOfSpeech pos;
    std::string lemma;
    bool own = false;  // the word is this lemma, not a form of it
    int taggedSenses = 0;
    std::vector<std::uint32_t> synsets;
};

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// A sense is shown when the lemma is spelt in lower case in it (not a name), it is not offensive
// and no brand usage marks it.
bool Showable(const Synset& synset, const std::string& lemma) {
    if (synset.definition.empty() || MeaningBook::Offensive(synset)) return false;
    if (HasUsage(synset, std::begin(kNameUsages), std::end(kNameUsages))) return false;
    // Only the first spelling that matches counts: for the lemma "china", a synset listing "China"
    // is hidden as a name. A synset that does not list the lemma at all passes this test.
    const auto spelt = std::find_if(synset.words.begin(), synset.words.end(),
                                    [&](const std::string& w) { return EqualsIgnoringCase(w, lemma); });
    return spelt == synset.words.end() || *spelt == lemma;
}

std::vector<LemmaSenses> LemmasOf(const WordNet& wordNet, const std::string& word) {
    std::vector<LemmaSenses> lemmas;
    for (PartOfSpeech pos : kPartsOfSpeech)
        for (const std::string& base : Morphy::BaseForms(wordNet, word, pos)) {
            const IndexEntry* entry = wordNet.Find(base, pos);
            lemmas.push_back({pos, base, base == word, entry->taggedSenses, entry->synsets});
        }
    // The word's own lemmas come before base forms however often those are used; within each group
    // more tagged senses come first. Ties keep the order of kPartsOfSpeech, because the sort is
    // stable.
    std::stable_sort(lemmas.begin(), lemmas.end(), [](const LemmaSenses& a, const LemmaSenses& b) {
        if (a.own != b.own) return a.own;
        return a.taggedSenses > b.taggedSenses;
    });
    return lemmas;
}

}  // namespace

bool MeaningBook::Offensive(const Synset& synset) {
    return HasUsage(synset, std::begin(kOffensiveUsages), std::end(kOffensiveUsages)) ||
           GlossSaysOffensive(synset.definition);
}

// A single inoffensive sense settles the answer as false. Showable is not asked, so a sense that
// is only a name also counts as inoffensive. A word with no readable sense gives false too, so
// words WordNet does not know are not treated as insults.
bool MeaningBook::OnlyOffensive(const WordNet& wordNet, const std::string& word) {
    bool anySense = false;
    for (const LemmaSenses& lemma : LemmasOf(wordNet, word))
        for (std::uint32_t offset : lemma.synsets) {
            const std::optional<Synset> synset = wordNet.ReadSynset(lemma.pos, offset);
            if (!synset) continue;
            if (!Offensive(*synset)) return false;
            anySense = true;
        }
    return anySense;
}

std::vector<Sense> MeaningBook::SensesOf(const WordNet& wordNet, const std::string& word, std::size_t maxSenses) {
    const std::vector<LemmaSenses> lemmas = LemmasOf(wordNet, word);
    std::vector<Sense> chosen;
    for (std::size_t i = 0; i < lemmas.size() && chosen.size() < maxSenses; ++i) {
        const LemmaSenses& lemma = lemmas[i];
        // While another lemma follows, this one may give at most two senses; the last may fill
        // what is left. With maxSenses 4, a single lemma can give all four, but the first of two
        // gives only two. Skipped senses do not count towards taken.
        const bool othersFollow = i + 1 < lemmas.size();
        std::size_t taken = 0;
        for (std::uint32_t offset : lemma.synsets) {
            if (chosen.size() == maxSenses || (othersFollow && taken == 2)) break;
            const std::optional<Synset> synset = wordNet.ReadSynset(lemma.pos, offset);
            if (!synset || !Showable(*synset, lemma.lemma)) continue;
            const bool repeated = std::any_of(chosen.begin(), chosen.end(),
                                              [&](const Sense& s) { return s.definition == synset->definition; });
            if (repeated) continue;
            chosen.push_back({lemma.pos, lemma.lemma, synset->definition});
            ++taken;
        }
    }
    return chosen;
}

std::string MeaningBook::SharedBase(const std::string& word, const std::vector<Sense>& senses,
                                    const std::vector<Sense>& baseSenses) {
    // The size test also keeps baseSenses[i] in range below. The base may have more senses than
    // the word: two senses of "cats" that equal the first two of three for "cat" give "cat".
    if (senses.empty() || senses.front().lemma == word || senses.size() > baseSenses.size()) return {};
    for (std::size_t i = 0; i < senses.size(); ++i)
        if (senses[i].lemma != senses.front().lemma || baseSenses[i].lemma != senses.front().lemma ||
            senses[i].pos != baseSenses[i].pos || senses[i].definition != baseSenses[i].definition)
            return {};
    return senses.front().lemma;
}

namespace {
std::string Upper(const std::string& word) {
    std::string upper;
    for (char c : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}
}  // namespace

std::string MeaningBook::RedirectLine(const std::string& word, const std::string& base) {
    // The equals sign tells a redirect from a sense field, which starts with a part-of-speech
    // letter: "cats" and "cat" give CATS, a tab, then =CAT.
    return Upper(word) + "\t=" + Upper(base);
}

std::string MeaningBook::Line(const std::string& word, const std::vector<Sense>& senses) {
    std::string line = Upper(word);
    for (const Sense& sense : senses) {
        line += '\t';
        line += WordNet::Letter(sense.pos);
        if (sense.lemma != word) line += ':' + sense.lemma;
        line += '|';
        // Tabs separate the fields and a newline ends the entry, so either one inside a definition
        // becomes a space.
        for (char c : sense.definition) line += (c == '\t' || c == '\n') ? ' ' : c;
    }
    return line;
}

}  // namespace meaningsgen

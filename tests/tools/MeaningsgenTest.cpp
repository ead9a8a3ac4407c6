// The meanings generator's reading of WordNet: morphy's base forms, the senses a card shows, and
// the shipped asset covering every level word WordNet knows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "MeaningBook.h"
#include "Morphy.h"
#include "WordNet.h"
#include "engine/Resources.h"
#include "play/WordMeanings.h"

using meaningsgen::MeaningBook;
using meaningsgen::Morphy;
using meaningsgen::PartOfSpeech;
using meaningsgen::WordNet;

namespace {

constexpr const char* kWordNetDir = "/usr/share/wordnet";

// The dictionary is read once, at the first call, and lives until the program ends. Calling this
// without the dictionary files would dereference an empty optional.
const WordNet& TheWordNet() {
    static const std::optional<WordNet> wordNet = WordNet::Load(kWordNetDir);
    return *wordNet;
}

// Stops a test before its body when the dictionary is absent, since the helpers above and the
// expectations below rest on its contents.
class Meaningsgen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(kWordNetDir) / "index.noun"))
            GTEST_FAIL() << "Debian's wordnet-base is needed (make deps installs it)";
    }
};

// One inflected word, the part of speech it is looked up as, and a base form that must be among
// the results.
struct BaseCase {
    const char* word;
    PartOfSpeech pos;
    const char* base;
};

}  // namespace

TEST_F(Meaningsgen, InflectedFormsFindTheirBaseByTheRulesAndTheExceptionLists) {
    // Both ways to a base are covered: regular endings, as in "cities" to "city" or "hoped" to
    // "hope", and irregular forms that no ending rule yields, as in "mice" to "mouse" or "went" to
    // "go".
    const BaseCase cases[] = {
        {"cats", PartOfSpeech::Noun, "cat"},        {"boxes", PartOfSpeech::Noun, "box"},
        {"churches", PartOfSpeech::Noun, "church"}, {"cities", PartOfSpeech::Noun, "city"},
        {"women", PartOfSpeech::Noun, "woman"},     {"mice", PartOfSpeech::Noun, "mouse"},
        {"ran", PartOfSpeech::Verb, "run"},         {"went", PartOfSpeech::Verb, "go"},
        {"hoped", PartOfSpeech::Verb, "hope"},      {"tried", PartOfSpeech::Verb, "try"},
        {"making", PartOfSpeech::Verb, "make"},     {"bigger", PartOfSpeech::Adjective, "big"},
        {"nicest", PartOfSpeech::Adjective, "nice"}, {"better", PartOfSpeech::Adjective, "good"},
    };
    for (const BaseCase& c : cases) {
        const std::vector<std::string> bases = Morphy::BaseForms(TheWordNet(), c.word, c.pos);
        // The lookup may return several candidates, so the expected base need only be one of them,
        // at any place.
        EXPECT_NE(std::find(bases.begin(), bases.end(), c.base), bases.end()) << c.word << " -> " << c.base;
    }
    // A word without an entry for the part of speech gives an empty list, not the word itself as
    // its own base.
    EXPECT_TRUE(Morphy::BaseForms(TheWordNet(), "the", PartOfSpeech::Noun).empty());
    EXPECT_TRUE(Morphy::BaseForms(TheWordNet(), "xqzv", PartOfSpeech::Verb).empty());
}

TEST_F(Meaningsgen, ACardTakesItsWordsOwnSensesFirstAndLeavesNamesOut) {
    // "saw" has senses of its own and is also the past of "see", so it shows which of the two
    // comes first when only three places are free.
    const auto saw = MeaningBook::SensesOf(TheWordNet(), "saw", 3);
    ASSERT_EQ(saw.size(), 3u);
    EXPECT_EQ(saw[0].lemma, "saw");  // the word itself before "see"
    for (const auto& sense : MeaningBook::SensesOf(TheWordNet(), "mark", 3))
        EXPECT_EQ(sense.definition.find("Gospel"), std::string::npos);  // the evangelist is a name
    const auto ran = MeaningBook::SensesOf(TheWordNet(), "ran", 2);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].lemma, "run");
    // rfind with position 0 is a test for a prefix. The line opens with the word in capitals, a
    // tab, the letter for the part of speech, and the base with a bar after it; the definition's
    // wording is left open.
    EXPECT_EQ(MeaningBook::Line("ran", {ran[0]}).rfind("RAN\tv:run|", 0), 0u);
    const auto runs = MeaningBook::SensesOf(TheWordNet(), "runs", 2);
    // Given two senses of "runs" and three of "run", the answer must be "run" although the lists
    // are cut at different lengths.
    EXPECT_EQ(MeaningBook::SharedBase("runs", runs, MeaningBook::SensesOf(TheWordNet(), "run", 3)), "run");
    EXPECT_TRUE(MeaningBook::SensesOf(TheWordNet(), "the", 3).empty());
}

// Every level word that WordNet can explain, the chapters' and the days', has its card in the
// shipped asset (the asset is regenerated with the levels); the share of hidden words with a card
// is printed for the record.
TEST_F(Meaningsgen, TheShippedMeaningsCoverEveryLevelWordWordNetKnows) {
    // Sets, so a word used in many levels is looked up and counted once. A word that is hidden in
    // one level and extra in another sits in both sets and is checked twice, but enters the totals
    // only as a hidden word.
    std::set<std::string> hidden, extra;
    for (const char* folder : {LEXO_ASSETS_DIR "/Levels", LEXO_ASSETS_DIR "/Daily"})
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
            if (file.path().extension() != ".json") continue;
            std::ifstream in(file.path());
            const nlohmann::json record = nlohmann::json::parse(in);
            // Each list is one string of words separated by white space. A record without the key
            // gives an empty string and so adds no words.
            std::istringstream h(record.value("answersList", "")), e(record.value("extraWordsList", ""));
            for (std::string w; h >> w;) hidden.insert(w);
            for (std::string w; e >> w;) extra.insert(w);
        }
    engine::Resources::SetRoot(LEXO_ASSETS_DIR);
    play::WordMeanings::Unload();
    auto upper = [](std::string w) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return w;
    };
    int known = 0, carded = 0;
    // Going over pointers lets the loop body tell by address which of the two sets it is in.
    for (const std::set<std::string>* words : {&hidden, &extra})
        for (const std::string& word : *words) {
            // One sense is enough to show that WordNet knows the word, so the limit is 1.
            const bool knows = !MeaningBook::SensesOf(TheWordNet(), word, 1).empty();
            const bool has = play::WordMeanings::Has(upper(word));
            // Works in both directions: a known word without a card fails, and so does a card for
            // a word WordNet has no senses for.
            EXPECT_EQ(has, knows) << word;
            if (words == &hidden) {
                // The bools add as 0 or 1.
                known += knows;
                carded += has;
            }
        }
    // Equal totals alone would not do, since a missing card and a surplus one cancel out; the
    // check for each word above catches that.
    EXPECT_EQ(carded, known);
    std::cout << "[ meanings ] hidden words with a card: " << carded << " of " << hidden.size() << " ("
              << (100.0 * carded / static_cast<double>(hidden.size())) << "%); WordNet knows " << known << "\n";
    play::WordMeanings::Unload();
}

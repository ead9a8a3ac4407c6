// The level generator on small fixtures: which words it leaves out, and that a seed always makes
// the same records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "Blocklist.h"
#include "LevelGenerator.h"
#include "LevelWriter.h"
#include "MeaningBook.h"
#include "WordBank.h"
#include "support/ScratchFolder.h"

using levelgen::Blocklist;
using levelgen::LevelRules;
using levelgen::WordBank;

namespace {

constexpr const char* kWordNetDir = "/usr/share/wordnet";

// Loaded on the first call and shared by the tests of this program run. The result is dereferenced
// unchecked, so a caller needs the dictionary to be installed, which SetUp looks for first.
const meaningsgen::WordNet& TheWordNet() {
    static const std::optional<meaningsgen::WordNet> wordNet = meaningsgen::WordNet::Load(kWordNetDir);
    return *wordNet;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& line : lines) out << line << '\n';
}

// A scowl folder whose most common English list holds words and whose other lists are empty.
void WriteScowl(const std::filesystem::path& dir, const std::vector<std::string>& words) {
    // Both lists get a file for each tier, empty or not, so a load finds the full set of names.
    // The words go into the first tier of the English list alone.
    for (int tier : WordBank::kTiers) {
        const bool common = tier == WordBank::kTiers.front();
        WriteLines(dir / ("english-words." + std::to_string(tier)),
                   common ? words : std::vector<std::string>());
        WriteLines(dir / ("american-words." + std::to_string(tier)), {});
    }
}

std::vector<std::string> Texts(const WordBank& bank) {
    std::vector<std::string> texts;
    // Keeps the bank's own order, so a comparison with a list checks the order as well as the
    // words.
    for (const levelgen::BankWord& word : bank.Words()) texts.push_back(word.text);
    return texts;
}

// The bytes of every file under dir, by path relative to it.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> contents;
    for (const auto& file : std::filesystem::recursive_directory_iterator(dir)) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        // Relative paths as keys let two output folders with different names compare equal.
        // Reading in binary keeps the comparison to the exact bytes.
        contents[std::filesystem::relative(file.path(), dir).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return contents;
}

// Guards tests that read the installed dictionary. A missing index.noun is a fatal failure, not a
// skip, and GoogleTest then leaves the test body out, so TheWordNet is not reached without its
// files.
class Levelgen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(kWordNetDir) / "index.noun"))
            GTEST_FAIL() << "Debian's wordnet-base is needed (make deps installs it)";
    }
};

}  // namespace

TEST_F(Levelgen, AWordIsLeftOutOnlyWhenEverySenseWordNetKnowsIsASlurOrAnInsult) {
    const struct {
        const char* word;
        bool leftOut;
    } cases[] = {
        {"pommy", true},     // a gloss that calls it a disparaging term, no usage domain
        {"wops", true},      // an inflected form whose base has only an ethnic-slur sense
        {"queer", false},    // slurring as a noun, but also "odd" and "to thwart"
        {"negroid", false},  // the adjective is a plain description
        {"pawn", false},  {"hoar", false}, {"abuse", false},
        {"xyzzy", false},    // no senses at all: nothing says it is offensive
    };
    // EXPECT rather than ASSERT, so one wrong word does not hide the results of the rest.
    for (const auto& c : cases)
        EXPECT_EQ(meaningsgen::MeaningBook::OnlyOffensive(TheWordNet(), c.word), c.leftOut) << c.word;
}

TEST_F(Levelgen, TheBankLeavesOutSlursTheListsBlockButKeepsTheWordsTheAllowListHolds) {
    const ScratchFolder scratch;
    // The seven words take different ways through the filters. "zit" falls to the blocklist,
    // "fatso" and "queers" to the public list, "pommy" to WordNet's senses. "pawn" is on the
    // public list but also on the allow list, so it stays; "abuse" and "tar" are on no list.
    WriteScowl(scratch.Path(), {"abuse", "fatso", "pawn", "pommy", "queers", "tar", "zit"});
    WriteLines(scratch / "blocklist.txt", {"# our own", "zit"});
    WriteLines(scratch / "allowlist.txt", {"pawn"});
    // The capital in "Fatso" checks that case does not matter when lists meet the bank's
    // lower-case words. The entry of two words must not make the load fail.
    WriteLines(scratch / "public.json", {R"(["Fatso", "queers", "pawn", "two words"])"});
    std::optional<Blocklist> blocklist = Blocklist::Load(scratch / "blocklist.txt");
    const std::optional<Blocklist> allowed = Blocklist::Load(scratch / "allowlist.txt");
    // Both lists are dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(blocklist && allowed);
    ASSERT_TRUE(blocklist->AddPublicList(scratch / "public.json", *allowed));
    const std::optional<WordBank> bank = WordBank::Load(scratch.Path(), *blocklist, TheWordNet());
    ASSERT_TRUE(bank);
    EXPECT_EQ(Texts(*bank), (std::vector<std::string>{"abuse", "pawn", "tar"}));
    EXPECT_EQ(bank->OffensiveLeftOut(), 1u);  // pommy; the lists took the others
}

TEST_F(Levelgen, TheSameSeedWritesByteIdenticalRecordsAndAnotherSeedOthers) {
    const ScratchFolder scratch;
    // The four-letter words come in groups that share their letters, such as star, rats, arts and
    // tars, or lost, lots and slot. With the shorter words they leave a wheel of four letters
    // several ways to reach three words, so different seeds have something to differ in.
    WriteScowl(scratch.Path(), {"art",  "rat",  "tar",  "star", "rats", "arts", "tars", "east", "eats",
                                "seat", "teas", "sat",  "eat",  "tea",  "ate",  "set",  "pots", "stop",
                                "tops", "spot", "post", "top",  "pot",  "opt",  "lost", "lots", "slot",
                                "acre", "care", "race", "car",  "arc",  "are",  "ear"});
    WriteLines(scratch / "blocklist.txt", {});
    const std::optional<Blocklist> none = Blocklist::Load(scratch / "blocklist.txt");
    const std::optional<WordBank> bank = WordBank::Load(scratch.Path(), *none, TheWordNet());
    ASSERT_TRUE(bank);
    const LevelRules rules{.wheelSize = 4, .wordCount = 3, .seedMaxTier = 10, .hiddenMaxTier = 10,
                           .minHiddenLength = 3, .lengthBias = 0.5, .tierWeight = 2.0};
    // Builds a new generator for each run, so a run depends on its seed and not on what an earlier
    // run drew. The four levels and the day come from one generator in turn, which puts its state
    // between calls under test too. An ASSERT in here leaves only the lambda; the comparisons
    // further down still run.
    const auto writeRun = [&](std::uint64_t seed, const std::filesystem::path& out) {
        levelgen::LevelGenerator generator(*bank, seed);
        for (int level = 1; level <= 4; ++level) {
            const std::optional<levelgen::GeneratedLevel> made = generator.Next(rules);
            ASSERT_TRUE(made) << "level " << level;
            ASSERT_TRUE(levelgen::LevelWriter::Write(out, 1, level, *made));
        }
        using namespace std::chrono;
        // A leap day, so the date written must be a real 29 February. The type is spelled out in
        // full because, inside its own initialiser, day already names the variable.
        const year_month_day day{year{2028}, February, std::chrono::day{29}};
        const std::optional<levelgen::GeneratedLevel> made = generator.Next(rules);
        ASSERT_TRUE(made);
        ASSERT_TRUE(levelgen::LevelWriter::WriteDay(out, day, *made));
    };
    writeRun(7, scratch / "first");
    writeRun(7, scratch / "again");
    writeRun(8, scratch / "other");
    const std::map<std::string, std::string> first = Contents(scratch / "first");
    // Four levels and one day make five files. The count also keeps two empty folders from passing
    // as identical.
    ASSERT_EQ(first.size(), 5u);
    EXPECT_TRUE(first.count("2028/Daily_2028-02-29.json"));
    EXPECT_EQ(first, Contents(scratch / "again"));
    // One differing byte in one record is enough; the file names are the same for both seeds.
    EXPECT_NE(first, Contents(scratch / "other"));
}

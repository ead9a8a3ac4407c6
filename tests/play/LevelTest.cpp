/*
 * Exercises how a level record is located, read and refused. One fixture loads prepared records by
 * chapter and level; the other writes its own into a scratch folder and points the resource root
 * there. Both judge a load by two results together: the optional it returns and the log lines
 * captured meanwhile. An accepted record leaves no line, a refused one exactly one. Taking the
 * captured lines also empties the capture, so tests that count lines per case take them after each
 * load.
 */
#include <gtest/gtest.h>

#include "support/FixtureLevels.h"
#include "support/ScratchFolder.h"

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "play/Level.h"

using engine::Debug;
using engine::Resources;
using play::Level;

// The path carries no file extension, and its numbers are written without padding or grouping:
// chapter 10 gives Chapter_10, chapter 250 gives Chapter_250.
TEST(LevelPathFor, NamesTheChapterAndLevelInDecimal) {
    const struct {
        int chapter;
        int level;
        const char* path;
    } cases[] = {
        {3, 5, "Levels/Chapter_3/Lvl_5"},
        {1, 1, "Levels/Chapter_1/Lvl_1"},
        {10, 2, "Levels/Chapter_10/Lvl_2"},
        {250, 5, "Levels/Chapter_250/Lvl_5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Level::PathFor(c.chapter, c.level), c.path);
}

class LevelLoad : public FixtureLevels {};

TEST_F(LevelLoad, ReadsTheThreeTexts) {
    const std::optional<Level> level = Level::Load(1, 1);
    // A fatal check, because reading through an empty optional below would be undefined behaviour.
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->word, "tca");
    EXPECT_EQ(level->answersList, "cat act");
    EXPECT_EQ(level->extraWordsList, "tac");
    EXPECT_TRUE(Debug::TakeCaptured().empty());
}

TEST_F(LevelLoad, TakesAnAbsentOrEmptyExtraWordsListAsNoExtras) {
    // Two records with one expected outcome: code that reads extraWordsList sees an empty string
    // in both cases and need not tell them apart.
    for (int levelNumber : {2, 3}) {
        const std::optional<Level> level = Level::Load(1, levelNumber);
        ASSERT_TRUE(level.has_value()) << levelNumber;
        EXPECT_EQ(level->answersList, "dog god");
        EXPECT_EQ(level->extraWordsList, "");
    }
    // The capture is taken once after both loads, so a line logged by either of them fails here.
    EXPECT_TRUE(Debug::TakeCaptured().empty());
}

TEST_F(LevelLoad, GivesNothingAndALogLineNamingAMissingRecord) {
    EXPECT_FALSE(Level::Load(9, 4).has_value());
    // Contains has to come before TakeCaptured, which hands the lines over and leaves nothing to
    // search.
    EXPECT_TRUE(Debug::Contains("Levels/Chapter_9/Lvl_4"));
    EXPECT_EQ(Debug::TakeCaptured().size(), 1u);
}

TEST_F(LevelLoad, GivesNothingAndALogLineNamingAMalformedRecord) {
    // Two kinds of failure, told apart by how the log names them. Text that cannot be parsed is
    // reported with the file name, as in Lvl_1.json; text that parses but has the wrong shape is
    // reported with the record path, without an extension.
    const struct {
        const char* what;
        int chapter;
        int level;
        const char* logFragment;
    } cases[] = {
        {"cut-off JSON", 2, 1, "malformed JSON in data asset Levels/Chapter_2/Lvl_1.json"},
        {"word is a number", 2, 2, "malformed record Levels/Chapter_2/Lvl_2"},
        {"no answersList", 2, 3, "malformed record Levels/Chapter_2/Lvl_3"},
        {"an array, not an object", 2, 4, "malformed record Levels/Chapter_2/Lvl_4"},
        {"extraWordsList is a number", 2, 5, "malformed record Levels/Chapter_2/Lvl_5"},
        {"empty file", 3, 1, "malformed JSON in data asset Levels/Chapter_3/Lvl_1.json"},
        {"answersList is a list", 3, 2, "malformed record Levels/Chapter_3/Lvl_2"},
        {"a number beyond a double", 3, 3, "malformed JSON in data asset Levels/Chapter_3/Lvl_3.json"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Level::Load(c.chapter, c.level).has_value()) << c.what;
        EXPECT_TRUE(Debug::Contains(c.logFragment)) << c.what;
        // Emptying the capture here keeps the cases apart; a line left over would make the next
        // count two.
        EXPECT_EQ(Debug::TakeCaptured().size(), 1u) << c.what;
    }
}

TEST_F(LevelLoad, AcceptsRepeatedLettersMixedCaseAndUnicodeBlanksAtTheEnds) {
    const struct {
        int level;
        const char* word;
    } cases[] = {{4, "toot"}, {5, "TcA"}};
    for (const auto& c : cases) {
        const std::optional<Level> level = Level::Load(1, c.level);
        ASSERT_TRUE(level.has_value()) << c.word;
        // The word keeps the case it was written in: TcA comes back as TcA, not folded to one
        // case.
        EXPECT_EQ(level->word, c.word);
    }
    EXPECT_TRUE(Debug::TakeCaptured().empty());
}

// These records parse and have the right shape, but their content rules out a solution. The single
// log line must give both the record path and the reason.
TEST_F(LevelLoad, RejectsARecordThatCanNeverBeSolvedWithOneLogLineNamingIt) {
    const struct {
        int level;
        const char* reason;
    } cases[] = {
        {1, "its word is empty"},
        {2, "an answer is blank"},
        {3, "the answer DOG is not on the wheel"},
        {4, "the answer CAT repeats"},
        {5, "the answer CATS is longer than the wheel"},
        {6, "an answer is blank"},
        {7, "the answer TAT is not on the wheel"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Level::Load(4, c.level).has_value()) << c.reason;
        // Kept in a variable because the count and the text are both checked, and a second take
        // would find nothing.
        const std::vector<std::string> lines = Debug::TakeCaptured();
        // Must be fatal, since lines[0] does not exist in an empty vector. It also ends the whole
        // test, so later cases do not run.
        ASSERT_EQ(lines.size(), 1u) << c.reason;
        EXPECT_NE(lines[0].find("Levels/Chapter_4/Lvl_" + std::to_string(c.level)), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

// Records that load but could never be played through: more tiles than the wheel holds apart, or a
// file so large that reading it would hold the start up. Made in a folder of their own.
class LevelBounds : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(scratch.Path());
        Debug::BeginCapture();
    }
    // The framework runs this even after a fatal failure in a test body, so neither the capture
    // nor the scratch root carries over to the next test.
    void TearDown() override {
        Debug::EndCapture();
        engine::Resources::SetRoot(savedRoot);
    }
    // Writes the record of chapter 1, level n: its three texts, padded with spaces to size bytes.
    void Write(int n, const std::string& word, const std::string& answers, std::size_t size = 0) {
        std::string record = nlohmann::json{{"word", word}, {"answersList", answers}, {"extraWordsList", ""}}.dump();
        // The spaces go in just before the closing brace, where JSON ignores them, so only the
        // file size changes. The tca record with "cat act" is 58 bytes; asking for 100 inserts 42
        // spaces at index 57. A record already that long is left as it is, which is why the
        // default of 0 means no padding.
        if (record.size() < size) record.insert(record.size() - 1, size - record.size(), ' ');
        std::filesystem::create_directories(scratch / "Levels/Chapter_1");
        // A failed write returns from this helper only; the calling test carries on.
        ASSERT_TRUE(engine::Files::WriteAllText(scratch / ("Levels/Chapter_1/Lvl_" + std::to_string(n) + ".json"), record));
    }

    // Chapter 1, level n loads quietly, or gives nothing and one log line holding every fragment.
    static void ExpectVerdict(int n, bool loads, const std::vector<std::string>& fragments, const std::string& what) {
        const std::optional<Level> level = Level::Load(1, n);
        const std::vector<std::string> lines = Debug::TakeCaptured();
        EXPECT_EQ(level.has_value(), loads) << what;
        if (loads) {
            EXPECT_TRUE(lines.empty()) << what;
            return;
        }
        ASSERT_EQ(lines.size(), 1u) << what;
        for (const std::string& fragment : fragments) EXPECT_NE(lines[0].find(fragment), std::string::npos) << lines[0];
    }

    ScratchFolder scratch;
    // Initialised when the fixture is constructed, before SetUp moves the root, so it holds the
    // value to put back.
    std::filesystem::path savedRoot = engine::Resources::Root();
};

// The bound is inclusive: a wheel of exactly kMostWheelLetters loads, even with an answer that
// uses every letter, and one letter more is refused.
TEST_F(LevelBounds, AWheelOfMoreLettersThanItHoldsApartIsUnsolvableWithOneLogLine) {
    const struct {
        std::size_t letters;
        std::size_t answerLetters;
        bool loads;
    } cases[] = {
        {Level::kMostWheelLetters, 3, true},
        {Level::kMostWheelLetters, Level::kMostWheelLetters, true},
        {Level::kMostWheelLetters + 1, 3, false},
        {40, 3, false},
        {400, 3, false},
        {5000, 3, false},
        {300, 300, false},
    };
    for (const auto& c : cases) {
        // A wheel of 'a's but for the answer's first letter, so every answer is on the wheel.
        const std::string word = "b" + std::string(c.letters - 1, 'a');
        // With 5 letters and 3 answer letters this gives the wheel baaaa and the answer baa. The
        // answer always fits the wheel, so the letter count is left as the only ground for
        // refusal.
        const std::string answer = "b" + std::string(c.answerLetters - 1, 'a');
        // Each case writes level 1 again, so the verdict depends on Load reading the file afresh.
        Write(1, word, answer);
        ExpectVerdict(1, c.loads,
                      {"unsolvable record Levels/Chapter_1/Lvl_1", "its word has " + std::to_string(c.letters) + " letters"},
                      std::to_string(c.letters) + " letters");
    }
}

// The texts are the same in each case, so size alone decides. A file of exactly kMostRecordBytes
// loads, one byte more does not, and the last case is 20 MiB (20 shifted left by 20 bits,
// 20,971,520 bytes).
TEST_F(LevelBounds, ARecordFileLargerThanTheBoundIsRefusedUnreadWithOneLogLineNamingIt) {
    const struct {
        std::size_t bytes;
        bool loads;
    } cases[] = {
        {Level::kMostRecordBytes, true},
        {Level::kMostRecordBytes + 1, false},
        {20u << 20, false},
    };
    for (const auto& c : cases) {
        Write(2, "tca", "cat act", c.bytes);
        ExpectVerdict(2, c.loads,
                      {"Levels/Chapter_1/Lvl_2.json", "more than the " + std::to_string(Level::kMostRecordBytes)},
                      std::to_string(c.bytes) + " bytes");
    }
}

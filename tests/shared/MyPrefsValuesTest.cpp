/*
 * Pins down which key, type and value the MyPrefsValues getters and setters use, and how
 * PlayerPrefs picks the store behind them. Calls go through the PlayerPrefs facade to the store
 * last given to Use, which is state shared by the whole process, so each test puts its own store
 * in place and takes it away again. Most tests run on memory alone, and table tests that need a
 * clean slate make a store for each row. The last test writes to a folder on disk and opens it a
 * second time, as a restart would.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <optional>

#include "engine/PlayerPrefs.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"

namespace MyFunctions {
namespace {

using engine::PlayerPrefs;
using engine::PrefsStore;
using Value = PrefsStore::Value;
namespace Keys = PrefsKeys;

// These texts are the names under which progress is saved, so a changed space or digit would leave
// existing values unread. The two position keys end in a space, and the level's also starts with
// one.
TEST(PrefsKeys, ComposedKeysAreTheFixedTextsWithPlainDecimalNumbers) {
    const std::pair<std::string, std::string> cases[] = {
        {Keys::ChapterUnlockKey(12), "Chapter 12"},
        {Keys::LevelUnlockKey(12, 3), "Chapter 12 Level 3"},
        {Keys::LevelPlayedKey(12, 3), "ChapterPlayed12LevelPlayed3"},
        {Keys::ChapterUnlockKey(1), "Chapter 1"},
        {Keys::LevelUnlockKey(250, 5), "Chapter 250 Level 5"},
        {Keys::LevelPlayedKey(100, 1), "ChapterPlayed100LevelPlayed1"},
        {Keys::VideoOfferKey(5), "5"},
        {Keys::VideoOfferKey(30), "30"},
        {std::string(Keys::ChapterToPlay), "Chapter "},
        {std::string(Keys::LevelToPlay), " Level "},
    };
    for (const auto& [composed, stored] : cases) EXPECT_EQ(composed, stored);
}

// The store is built with the fixture, before SetUp hands it to PlayerPrefs, and TearDown detaches
// it before the fixture destroys it.
class MyPrefsValuesTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Use(store.get()); }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
};

TEST_F(MyPrefsValuesTest, AFreshStoreReadsTheDefaultsOfTheKeyTable) {
    const struct {
        const char* read;
        // Returning double lets int, float and bool getters share one table: false arrives as 0,
        // and the small whole defaults convert exactly.
        std::function<double()> value;
        double expected;
    } cases[] = {
        {"GetCoins", [] { return MyPrefsValues::GetCoins(); }, 0},
        {"GetGamesPlayCount", [] { return MyPrefsValues::GetGamesPlayCount(); }, 0},
        {"GetProceduralID", [] { return MyPrefsValues::GetProceduralID(); }, 1},
        {"chapter to play", [] { return MyPrefsValues::GetPrevoiusUnlocked(Keys::ChapterToPlay); }, 1},
        {"level to play", [] { return MyPrefsValues::GetPrevoiusUnlocked(Keys::LevelToPlay); }, 1},
        {"GetCurrentTimerArm", [] { return MyPrefsValues::GetCurrentTimerArm(); }, 0},
        {"GetCanSpin", [] { return MyPrefsValues::GetCanSpin(); }, false},
        {"chapter 1 open", [] { return MyPrefsValues::GetIfUnlocked(Keys::ChapterUnlockKey(1)); }, false},
        {"level 1 open", [] { return MyPrefsValues::GetIfUnlocked(Keys::LevelUnlockKey(1, 1)); }, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value(), c.expected) << c.read;
    // A getter that saved its default while reading would leave an entry behind and fail here.
    EXPECT_TRUE(store->Entries().empty()) << "reads write nothing";
}

TEST_F(MyPrefsValuesTest, EachWriteGoesToItsOwnKeyWithItsOwnType) {
    const struct {
        const char* write;
        std::function<void()> call;
        const char* key;
        Value stored;
    } cases[] = {
        {"SetCoins", [] { MyPrefsValues::SetCoins(250); }, "Coins", Value::Int(250)},
        {"SetGamesPlayedCount", [] { MyPrefsValues::SetGamesPlayedCount(3); }, "GamePlayCount",
         Value::Int(3)},
        {"SetProceduralId", [] { MyPrefsValues::SetProceduralId(1251); }, "ProceduralId", Value::Int(1251)},
        {"SetLastChapter", [] { MyPrefsValues::SetLastChapter(7); }, "lastChapter", Value::Int(7)},
        {"SetLastLevel", [] { MyPrefsValues::SetLastLevel(4); }, "lastLevel", Value::Int(4)},
        {"SetProgressUpdate", [] { MyPrefsValues::SetProgressUpdate(1); }, "ProgressUpdate", Value::Int(1)},
        {"SetCanSpin", [] { MyPrefsValues::SetCanSpin(1); }, "CanSpin", Value::Int(1)},
        {"SetCurrentTimerArm", [] { MyPrefsValues::SetCurrentTimerArm(12.5f); }, "CurrentTimer",
         Value::Float(12.5f)},
        {"SetPrevoiusUnlocked", [] { MyPrefsValues::SetPrevoiusUnlocked(Keys::ChapterToPlay, 9); },
         "Chapter ", Value::Int(9)},
        {"SetPrefsToUnlock", [] { MyPrefsValues::SetPrefsToUnlock(Keys::LevelUnlockKey(7, 3)); },
         "Chapter 7 Level 3", Value::Int(1)},
        {"SetLevelIsPlayed", [] { MyPrefsValues::SetLevelIsPlayed(Keys::LevelPlayedKey(7, 3)); },
         "ChapterPlayed7LevelPlayed3", Value::Int(1)},
    };
    // The rows run on separate stores, so comparing all entries proves that a call wrote its one
    // key, with that type and value, and nothing else. It also gives the SetLevelIsPlayed row its
    // 1, since the counter starts from an absent key. Next row's Use replaces the store before
    // anything is read through PlayerPrefs again.
    for (const auto& c : cases) {
        auto fresh = PrefsStore::InMemory();
        PlayerPrefs::Use(fresh.get());
        c.call();
        EXPECT_EQ(fresh->Entries(), (PrefsStore::KeyValues{{c.key, c.stored}})) << c.write;
    }
}

TEST_F(MyPrefsValuesTest, WrittenValuesReadBackThroughTheirGetters) {
    MyPrefsValues::SetCoins(-20);
    MyPrefsValues::SetGamesPlayedCount(2);
    MyPrefsValues::SetProceduralId(42);
    // 86399.5 has an exact float form, so the value read back can be compared for equality without
    // a tolerance.
    MyPrefsValues::SetCurrentTimerArm(86399.5f);
    MyPrefsValues::SetPrevoiusUnlocked(Keys::LevelToPlay, 5);
    EXPECT_EQ(MyPrefsValues::GetCoins(), -20) << "values are not range-tested";
    EXPECT_EQ(MyPrefsValues::GetGamesPlayCount(), 2);
    EXPECT_EQ(MyPrefsValues::GetProceduralID(), 42);
    EXPECT_EQ(MyPrefsValues::GetCurrentTimerArm(), 86399.5f);
    EXPECT_EQ(MyPrefsValues::GetPrevoiusUnlocked(Keys::LevelToPlay), 5);
}

// "Chapter " holds a number and "Chapter 1" holds a mark, and they differ by one digit. Storing 1
// as the position must not open chapter 1, and moving the position on to 7 must not close it.
TEST_F(MyPrefsValuesTest, TheChapterToPlayAndTheUnlockMarkOfChapterOneAreDifferentKeys) {
    MyPrefsValues::SetPrevoiusUnlocked(Keys::ChapterToPlay, 1);
    EXPECT_FALSE(MyPrefsValues::GetIfUnlocked(Keys::ChapterUnlockKey(1)));
    MyPrefsValues::SetPrefsToUnlock(Keys::ChapterUnlockKey(1));
    MyPrefsValues::SetPrevoiusUnlocked(Keys::ChapterToPlay, 7);
    EXPECT_TRUE(MyPrefsValues::GetIfUnlocked(Keys::ChapterUnlockKey(1)));
    EXPECT_EQ(MyPrefsValues::GetPrevoiusUnlocked(Keys::ChapterToPlay), 7);
}

// The getters test for exactly 1, not for non-zero: 2 and -1 both read as false, like 0 and an
// absent key.
TEST_F(MyPrefsValuesTest, OnlyAStoredOneOpensALevelOrGrantsASpin) {
    const struct {
        std::optional<int> stored;
        bool yes;
    } cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    const std::string level = Keys::LevelUnlockKey(3, 2);
    for (const auto& c : cases) {
        auto fresh = PrefsStore::InMemory();
        PlayerPrefs::Use(fresh.get());
        // The row without a value skips both writes, so it tests the absent key; its failure
        // message prints -999 in place of a stored number.
        if (c.stored) {
            // Written straight to the store, because SetPrefsToUnlock takes only a key and could
            // not store 0, 2 or -1.
            fresh->SetInt(level, *c.stored);
            MyPrefsValues::SetCanSpin(*c.stored);
        }
        EXPECT_EQ(MyPrefsValues::GetIfUnlocked(level), c.yes) << c.stored.value_or(-999);
        EXPECT_EQ(MyPrefsValues::GetCanSpin(), c.yes) << c.stored.value_or(-999);
    }
}

// SetLevelIsPlayed is a counter despite its name: two calls leave 2. The key of level 4 in the
// same chapter must not even come into being.
TEST_F(MyPrefsValuesTest, EachCompletionAddsOneToThatLevelsCounterAlone) {
    const std::string played = Keys::LevelPlayedKey(12, 3);
    const std::string neighbour = Keys::LevelPlayedKey(12, 4);
    MyPrefsValues::SetLevelIsPlayed(played);
    MyPrefsValues::SetLevelIsPlayed(played);
    EXPECT_EQ(PlayerPrefs::GetInt(played), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey(neighbour));

    // A negative count is simply raised by one, from -5 to -4, while INT_MAX stays where it is,
    // because one more would overflow the int.
    const std::pair<int, int> unchecked[] = {{-5, -4},
                                             {INT_MAX, INT_MAX}};  // stored value, after a completion
    for (const auto& [stored, after] : unchecked) {
        PlayerPrefs::SetInt(played, stored);
        MyPrefsValues::SetLevelIsPlayed(played);
        EXPECT_EQ(PlayerPrefs::GetInt(played), after) << stored;
    }
}

// The sum is held at the int limits instead of overflowing, which is undefined for signed numbers
// in C++. INT_MAX - 50 plus 100 gives INT_MAX, INT_MIN + 1 minus 2 gives INT_MIN, and a sum within
// range such as -10 + 200 gives a plain 190.
TEST_F(MyPrefsValuesTest, AddingCoinsStopsAtTheEndsOfTheRange) {
    const struct {
        int stored;
        int change;
        int after;
    } cases[] = {
        {200, 1, 201},          {200, -2, 198},         {INT_MAX, 1, INT_MAX},   {INT_MAX - 50, 100, INT_MAX},
        {INT_MIN, -2, INT_MIN}, {INT_MIN + 1, -2, INT_MIN}, {-10, 200, 190},
    };
    for (const auto& c : cases) {
        MyPrefsValues::SetCoins(c.stored);
        MyPrefsValues::AddCoins(c.change);
        EXPECT_EQ(MyPrefsValues::GetCoins(), c.after) << c.stored << " + " << c.change;
    }
}

TEST(PlayerPrefs, WithoutAStoreOfTheEngineABuiltInOneAnswers) {
    constexpr std::string_view key = "PlayerPrefsTest built-in";  // no game key: the built-in store is shared
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt(key, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(key), 3);

    // Putting another store in place hides the built-in one without emptying it: the key is absent
    // while this store is in use, and its 3 is there again after Use(nullptr).
    auto engineStore = PrefsStore::InMemory();
    PlayerPrefs::Use(engineStore.get());
    EXPECT_EQ(&PlayerPrefs::Store(), engineStore.get());
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << "the engine's store is a different one";
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(key), 3);
}

TEST(PlayerPrefs, ProgressWrittenThroughTheFacadeSurvivesARestart) {
    // The process id keeps test programs running at the same time out of each other's folder. Ids
    // are reused, so anything left under this name is removed before the store opens.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lexo-progress-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner scope closes the first store before the second opens the same folder, so the
        // values read below can only have come from disk.
        auto store = PrefsStore::Open(dir);
        PlayerPrefs::Use(store.get());
        MyPrefsValues::SetCoins(480);
        MyPrefsValues::SetCurrentTimerArm(33.25f);
        MyPrefsValues::SetPrefsToUnlock(Keys::LevelUnlockKey(12, 3));
        MyPrefsValues::SetLevelIsPlayed(Keys::LevelPlayedKey(12, 2));
        // PlayerPrefs has to let go first, as the store is destroyed at the closing brace.
        PlayerPrefs::Use(nullptr);
    }
    auto store = PrefsStore::Open(dir);
    PlayerPrefs::Use(store.get());
    EXPECT_EQ(MyPrefsValues::GetCoins(), 480);
    EXPECT_EQ(MyPrefsValues::GetCurrentTimerArm(), 33.25f);
    EXPECT_TRUE(MyPrefsValues::GetIfUnlocked(Keys::LevelUnlockKey(12, 3)));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LevelPlayedKey(12, 2)), 1);
    PlayerPrefs::Use(nullptr);
    // The store is closed before its folder and lock file are deleted, so it is not still using
    // them when they go.
    store.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.string() + ".lock");  // the store's lock lies beside its folder
}

}  // namespace
}  // namespace MyFunctions

// The daily puzzle as a script plays it: the real program under the driver, the shipped day
// records, the local clock moved with the driver's `clock` over a midnight and back again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "play/Level.h"
#include "support/DrivenProgram.h"

using nlohmann::json;

namespace {

class DailyProcess : public DrivenProgram {
public:
    explicit DailyProcess(const ScratchFolder& folder) : DrivenProgram(folder, {"--scene", "MenuScene"}) {}
    json Keys() { return Ask({{"cmd", "prefs"}})["keys"]; }
    // From the menu, today's puzzle through its button: the record the play scene opened.
    std::string OpenToday() {
        Ask({{"cmd", "wait"}, {"seconds", 1}});
        Ask({{"cmd", "press"}, {"target", "DailyPuzzleButton"}});
        Ask({{"cmd", "wait"}, {"seconds", 2.5}});
        return Ask({{"cmd", "state"}})["GameController"].value("myLevelPath", "");
    }
    std::string WheelLetters() {
        std::string letters;
        const json state = Ask({{"cmd", "state"}});
        for (const auto& tile : state["wheel"]) letters += tile["letter"].get<std::string>();
        std::sort(letters.begin(), letters.end());
        return letters;
    }
};

std::string SortedUpper(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
    std::sort(word.begin(), word.end());
    return word;
}

}  // namespace

TEST(DailyByDriver, ADayPaysOnceGrowsTheStreakOverMidnightAndAClockSetBackPaysNothingAgain) {
    ScratchFolder folder;
    DailyProcess game(folder);
    ASSERT_TRUE(game.process.Running());
    game.Ask({{"cmd", "clock"}, {"set", "2027-03-10T23:59:00"}});

    ASSERT_EQ(game.OpenToday(), "Daily/2027/Daily_2027-03-10");
    const auto record = play::Level::LoadAt("Daily/2027/Daily_2027-03-10");
    ASSERT_TRUE(record);
    EXPECT_EQ(game.WheelLetters(), SortedUpper(record->word)) << "the shipped record of the day";
    const int before = game.Keys().value("Coins", 0);
    game.solver.SolveLevel();
    json keys = game.Keys();
    EXPECT_EQ(keys.value("DailySolved-2027-03-10", 0), 1);
    EXPECT_GT(keys.value("Coins", 0), before) << "a day pays as a level does";
    EXPECT_EQ(keys.value("ProceduralId", 1), 1) << "the chapter position stays";
    game.solver.Continue();

    game.Ask({{"cmd", "clock"}, {"advance", 120}});  // past midnight: the next day's puzzle
    ASSERT_EQ(game.OpenToday(), "Daily/2027/Daily_2027-03-11");
    game.solver.SolveLevel();
    keys = game.Keys();
    EXPECT_EQ(keys.value("DailySolved-2027-03-11", 0), 1);
    EXPECT_EQ(keys.value("DailyStreak", 0), 2);
    game.solver.Continue();

    game.Ask({{"cmd", "clock"}, {"set", "2027-03-10T12:00:00"}});  // set back: a solved day again
    ASSERT_EQ(game.OpenToday(), "Daily/2027/Daily_2027-03-10");
    const int solvedBefore = game.Keys().value("Coins", 0);
    game.solver.SolveLevel();
    keys = game.Keys();
    EXPECT_EQ(keys.value("Coins", 0), solvedBefore) << "a replayed day pays nothing";
    EXPECT_EQ(keys.value("DailySolved-2027-03-10", 0), 1);
    EXPECT_EQ(keys.value("DailySolved-2027-03-11", 0), 1) << "a clock set back unsolves nothing";
    EXPECT_EQ(game.solver.failures, 0);
}

// The real program killed with SIGKILL in the middle of a level, on a real store on disk: the
// next run comes back to the level with its found words, bought letters and extra words, and the
// coins as they were.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "support/DrivenProgram.h"

using nlohmann::json;

namespace {

// A run of the program on the folder's data, moved on from the splash through the menu's Play button.
class PlayingProcess : public DrivenProgram {
public:
    explicit PlayingProcess(const ScratchFolder& folder) : DrivenProgram(folder, {"--seed", "1"}) {
        Ask({{"cmd", "wait"}, {"seconds", 3.2}});
        Ask({{"cmd", "press"}, {"target", "PlayButton"}});
        Ask({{"cmd", "wait"}, {"seconds", 2.5}});
    }
    // Each row: its word, its letters as shown ('_' hidden) and the coins its hidden cells still
    // hold ('$', '.' none). A paid coin has flown off its cell, whatever its marker's state.
    std::map<std::string, std::string> Grid() {
        std::map<std::string, std::string> rows;
        const json state = Ask({{"cmd", "state"}});
        for (const auto& row : state["grid"]) {
            std::string shown, coins;
            for (const auto& cell : row["cells"]) {
                const bool visible = cell["shown"].get<bool>();
                shown += visible ? cell["letter"].get<std::string>() : "_";
                coins += !visible && cell["coin"].get<bool>() ? "$" : ".";
            }
            rows[row["word"]] = shown + " " + coins;
        }
        return rows;
    }
    json Game() { return Ask({{"cmd", "state"}})["GameController"]; }
    json Coins() { return Ask({{"cmd", "prefs"}})["keys"]["Coins"]; }
};

}  // namespace

TEST(KilledRun, TheNextRunComesBackToTheLevelAsItWasLeftWithNothingPaidTwice) {
    ScratchFolder folder;
    std::map<std::string, std::string> grid;
    json coins, answers;
    std::string found;
    {
        PlayingProcess first(folder);
        ASSERT_TRUE(first.process.Running());
        answers = first.Game()["myAnswersList"];
        found = answers.at(0).get<std::string>();
        first.solver.TraceWord(found);
        const json extras = first.Game()["myExtraWordsList"];
        ASSERT_FALSE(extras.empty()) << "the first level has an extra word";
        first.solver.TraceWord(extras.at(0).get<std::string>());
        first.Ask({{"cmd", "wait"}, {"seconds", 1.5}});
        first.Ask({{"cmd", "press"}, {"target", "HintButton"}});
        first.Ask({{"cmd", "wait"}, {"seconds", 1}});
        grid = first.Grid();
        coins = first.Coins();
        first.process.Kill();
    }
    PlayingProcess second(folder);
    EXPECT_EQ(second.Grid(), grid);
    EXPECT_EQ(second.Coins(), coins);
    const json game = second.Game();
    EXPECT_EQ(game["myFoundAnswersList"], json::array({found}));
    EXPECT_EQ(game["myFoundExtraWordsList"].size(), 1u);
    EXPECT_EQ(grid[found].substr(0, found.size()), found);
    const std::string other = answers.at(1).get<std::string>();
    EXPECT_EQ(std::ranges::count(grid[other].substr(0, other.size()), '_'), std::ssize(other) - 1)
        << "one letter of the other row was bought";
    second.solver.TraceWord(found);
    second.Ask({{"cmd", "wait"}, {"seconds", 1.5}});
    EXPECT_EQ(second.Coins(), coins) << "a word found again pays nothing";
    EXPECT_EQ(second.process.Finish(), 0);
}

// Killed while a found word's reveal pays its row's coins: the next run has the coins paid so far
// and the row still to find, with coins only on the cells not paid; found again, it pays the rest.
TEST(KilledRun, AKillDuringARevealLosesNoCoinAndPaysNoCellTwice) {
    ScratchFolder folder;
    std::string word;
    int before = 0, atTheKill = 0;
    {
        PlayingProcess first(folder);
        ASSERT_TRUE(first.process.Running());
        for (const auto& [answer, row] : first.Grid())
            if (row.find('$') != std::string::npos) word = answer;
        ASSERT_FALSE(word.empty()) << "the first level has a row of coins";
        before = first.Coins().get<int>();
        first.solver.TraceWord(word);
        for (int frame = 0; frame < 60 && first.Coins().get<int>() == before; ++frame)
            first.Ask({{"cmd", "step"}, {"frames", 1}});
        atTheKill = first.Coins().get<int>();
        ASSERT_GT(atTheKill, before);
        ASSERT_LT(atTheKill, before + std::ssize(word)) << "killed before the row has paid";
        first.process.Kill();
    }
    PlayingProcess second(folder);
    const int paid = atTheKill - before;
    EXPECT_EQ(second.Coins(), atTheKill);
    EXPECT_EQ(second.Grid()[word],
              std::string(word.size(), '_') + " " + std::string(static_cast<std::size_t>(paid), '.') +
                  std::string(word.size() - static_cast<std::size_t>(paid), '$'));
    EXPECT_EQ(second.Game()["myFoundAnswersList"], json::array());
    second.solver.TraceWord(word);
    second.Ask({{"cmd", "wait"}, {"seconds", 1.5}});
    EXPECT_EQ(second.Coins(), before + std::ssize(word)) << "each cell of the row paid once";
    EXPECT_EQ(second.process.Finish(), 0);
}

// The first level's guide: a hand traces the first hidden word on the first level of a fresh
// installation until the player traces a word, and never shows again.
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "play/FirstLevelGuide.h"
#include "support/PlayFixture.h"

using play::FirstLevelGuide;

// Every test starts the guide through a scene opened by the fixture, then reads the hand from
// outside as a point on the screen.
class Guide : public PlayFixture {
protected:
    FirstLevelGuide& TheGuide() const { return *Game().gameObject->GetComponent<FirstLevelGuide>(); }
    // The hand lives in world space, so its x and y are converted to compare with the points
    // TileScreen gives; its depth is dropped.
    glm::vec2 HandScreen() const {
        const glm::vec3 p = TheGuide().hand->Position();
        return WorldToScreen({p.x, p.y});
    }
    // Where the hand rests and passes over one round.
    std::vector<glm::vec2> Round() {
        // Each position is sampled before its step, so the first of the 180 samples is where the
        // hand stands at the call.
        std::vector<glm::vec2> seen;
        for (int frame = 0; frame < 180; ++frame) {
            seen.push_back(HandScreen());
            Step();
        }
        return seen;
    }
    static bool Near(const std::vector<glm::vec2>& points, glm::vec2 at) {
        return std::any_of(points.begin(), points.end(), [&](glm::vec2 p) { return glm::distance(p, at) < 2; });
    }
};

TEST_F(Guide, AHandTracesTheFirstHiddenWordUntilThePlayerTracesAWord) {
    Open(1, 1);
    ASSERT_TRUE(TheGuide().IsShowing());
    const std::string word = Game().myAnswersList.front();
    const std::vector<glm::vec2> round = Round();
    // Each letter only has to be passed at some frame of the round; the order of the visits is not
    // checked.
    for (char letter : word) EXPECT_TRUE(Near(round, TileScreen(letter))) << letter;
    EXPECT_TRUE(TheGuide().IsShowing());  // again and again
    Game().ShowPausedDialogue();
    Step();
    EXPECT_FALSE(TheGuide().IsShowing());  // not over a dialogue
    Game().HidePauseDialogue();
    Step();
    EXPECT_TRUE(TheGuide().IsShowing());
    // The press alone ends the guide: the finger is still down when the hand is gone and the flag
    // is stored.
    Down(TileScreen('T'));
    Step();
    EXPECT_FALSE(TheGuide().IsShowing());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstLevelGuideDone", 0), 1);
    Up(TileScreen('T'));
    Step();
    // The replay brings the first level back in the same run, and the stored flag has to keep the
    // hand away.
    Game().ReplayGame();
    Step(62);
    EXPECT_FALSE(TheGuide().IsShowing());
}

TEST_F(Guide, ATypedLetterEndsTheGuideToo) {
    Open(1, 1);
    ASSERT_TRUE(TheGuide().IsShowing());
    Type("a");
    EXPECT_FALSE(TheGuide().IsShowing());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstLevelGuideDone", 0), 1);
}

TEST_F(Guide, OnlyTheFirstLevelOfAFreshInstallationShowsIt) {
    EXPECT_TRUE(FirstLevelGuide::IsDue(1, 1));
    EXPECT_FALSE(FirstLevelGuide::IsDue(1, 2));
    EXPECT_FALSE(FirstLevelGuide::IsDue(2, 1));
    Open(1, 2);
    // A single frame would miss a hand that appears late, so absence is checked after 120.
    Step(120);
    EXPECT_FALSE(TheGuide().IsShowing());
    // Stands for an installation that has finished the guide: level and chapter are right again,
    // and only the flag decides.
    engine::PlayerPrefs::SetInt("FirstLevelGuideDone", 1);
    EXPECT_FALSE(FirstLevelGuide::IsDue(1, 1));
    Open(1, 1);
    Step(120);
    EXPECT_FALSE(TheGuide().IsShowing());
}

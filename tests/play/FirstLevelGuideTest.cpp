// The first level's guide: on the first level of a fresh installation a hand traces the first
// hidden word with a line behind it, lighting the tiles it passes, under a line of text that says
// what to do; it steps aside while the player traces and leaves for good once a word is found.
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LineRenderer.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "play/CharScript.h"
#include "play/FirstLevelGuide.h"
#include "support/PlayFixture.h"

using play::FirstLevelGuide;

class Guide : public PlayFixture {
protected:
    FirstLevelGuide& TheGuide() const { return *Game().gameObject->GetComponent<FirstLevelGuide>(); }
    glm::vec2 HandScreen() const {
        const glm::vec3 p = TheGuide().hand->Position();
        return WorldToScreen({p.x, p.y});
    }
    std::string LitLetters() const {
        std::string lit;
        for (engine::Transform* child : Game().centerOfGivenWord->Children())
            if (const auto* tile = child->gameObject->GetComponent<play::CharScript>(); tile && tile->lit)
                lit += tile->Label()->text;
        return lit;
    }
    // All of the guide is out: the hand, its line (while it moves) and the words.
    bool AllOut() const { return TheGuide().IsShowing() && TheGuide().instruction->ActiveSelf(); }
    // Nothing of it shows and no tile is lit by it.
    bool AllGone() const {
        return !TheGuide().IsShowing() && !TheGuide().instruction->ActiveSelf() &&
               TheGuide().trail->PositionCount() == 0 && LitLetters().empty();
    }
    static bool Near(glm::vec2 p, glm::vec2 at) { return glm::distance(p, at) < 2; }
};

TEST_F(Guide, AHandTracesTheFirstHiddenWordWithALineLightingTheTilesItPasses) {
    Open(1, 1);
    ASSERT_TRUE(AllOut());
    EXPECT_EQ(TheGuide().instruction->GetComponentInChildren<engine::Text>()->text,
              "Slide through the letters to make a word");
    const std::string word = Game().myAnswersList.front();
    std::string reached;  // the word's letters in the order the hand arrives on them
    int longestLine = 0;
    for (int frame = 0; frame < 180; ++frame) {
        for (char letter : word)
            if (Near(HandScreen(), TileScreen(letter)) && reached.find(letter) == std::string::npos) {
                reached += letter;
                // The tile the hand is on is lit, and so is every one it passed.
                EXPECT_EQ(LitLetters().size(), reached.size()) << letter;
                for (char passed : reached) EXPECT_NE(LitLetters().find(passed), std::string::npos) << passed;
            }
        const int points = TheGuide().trail->PositionCount();
        if (points > 0) {  // from the first tile it passed to the fingertip
            const glm::vec3 tip = TheGuide().trail->GetPosition(points - 1);
            EXPECT_TRUE(Near(WorldToScreen({tip.x, tip.y}), HandScreen()));
        }
        longestLine = std::max(longestLine, points);
        Step();
    }
    EXPECT_EQ(reached, word);
    EXPECT_EQ(longestLine, static_cast<int>(word.size()) + 1);
    EXPECT_TRUE(AllOut());  // again and again
}

TEST_F(Guide, StepsAsideUnderADialogueAndWhileThePlayerTraces) {
    Open(1, 1);
    ASSERT_TRUE(AllOut());
    Game().ShowPausedDialogue();
    Step();
    EXPECT_TRUE(AllGone()) << "not over a dialogue";
    Game().HidePauseDialogue();
    Step();
    EXPECT_TRUE(AllOut());
    Down(TileScreen('T'));
    Step();
    EXPECT_TRUE(AllGone()) << "not over the player's own trace";
    Up(TileScreen('T'));
    Step(2);
    EXPECT_TRUE(AllOut()) << "a trace that found no word teaches nothing yet";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstLevelGuideDone", 0), 0);
}

TEST_F(Guide, AllOfItLeavesOnceTheFirstWordIsFoundAndNeverComesBack) {
    Open(1, 1);
    ASSERT_TRUE(AllOut());
    Trace(Game().myAnswersList.back());
    Step();
    EXPECT_TRUE(AllGone());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstLevelGuideDone", 0), 1);
    Step(120);
    EXPECT_TRUE(AllGone());
    Game().ReplayGame();
    Step(62);
    EXPECT_TRUE(AllGone());
    Open(1, 1);
    Step(120);
    EXPECT_TRUE(AllGone());
}

TEST_F(Guide, ATypedWordEndsItToo) {
    Open(1, 1);
    ASSERT_TRUE(AllOut());
    Type("a");
    EXPECT_TRUE(AllGone());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstLevelGuideDone", 0), 0);
    Type("ct");
    Key(engine::KeyPress::Kind::Enter);
    Step();
    EXPECT_TRUE(AllGone());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstLevelGuideDone", 0), 1);
}

TEST_F(Guide, OnlyTheFirstLevelOfAFreshInstallationShowsIt) {
    EXPECT_TRUE(FirstLevelGuide::IsDue(1, 1));
    EXPECT_FALSE(FirstLevelGuide::IsDue(1, 2));
    EXPECT_FALSE(FirstLevelGuide::IsDue(2, 1));
    Open(1, 2);
    Step(120);
    EXPECT_TRUE(AllGone());
    engine::PlayerPrefs::SetInt("FirstLevelGuideDone", 1);
    EXPECT_FALSE(FirstLevelGuide::IsDue(1, 1));
    Open(1, 1);
    Step(120);
    EXPECT_TRUE(AllGone());
}

// The words stand clear of the grid, the buttons and the screen's edges at 9:16, 9:19.5 and 3:4.
TEST_F(Guide, TheWordsStandClearOfTheGridAndTheButtonsAtEveryShape) {
    auto rectOf = [&](const engine::Transform& object, glm::vec2 size) {
        const glm::vec2 a = WorldToScreen(glm::vec2(object.Position()) - size / 2.0f);
        const glm::vec2 b = WorldToScreen(glm::vec2(object.Position()) + size / 2.0f);
        return glm::vec4(glm::min(a, b), glm::max(a, b));
    };
    auto overlap = [](glm::vec4 a, glm::vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; };
    for (const glm::ivec2 shape : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2340), glm::ivec2(1536, 2048)}) {
        headless->SetScreenSize(shape);
        Open(1, 1);
        ASSERT_TRUE(AllOut());
        const engine::Transform& words = TheGuide().instruction->transform;
        const glm::vec4 pill = rectOf(words, words.gameObject->GetComponent<engine::SpriteRenderer>()->size);
        EXPECT_GE(pill.x, 0) << shape.x << "x" << shape.y;
        EXPECT_LE(pill.z, shape.x) << shape.x << "x" << shape.y;
        for (const engine::ObjectRef& row : Game().answersObjList)
            for (engine::Transform* cell : row->transform.Children())
                EXPECT_FALSE(overlap(pill, rectOf(*cell, glm::vec2(cell->LossyScale()))))
                    << shape.x << "x" << shape.y;
        engine::DrawList::Layout(engine->world);
        for (const engine::DrawItem& item : engine::DrawList::Build(engine->world, engine::Camera::Main())) {
            if (!item.interface || !item.graphic->gameObject->GetComponent<engine::Button>()) continue;
            const glm::vec2 a = glm::vec2(item.toScreen * glm::vec4(item.rectMin, 0, 1));
            const glm::vec2 b = glm::vec2(item.toScreen * glm::vec4(item.rectMax, 0, 1));
            EXPECT_FALSE(overlap(pill, glm::vec4(glm::min(a, b), glm::max(a, b))))
                << item.graphic->gameObject->name << " at " << shape.x << "x" << shape.y;
        }
    }
}

// What the play scene shows and plays in answer to the player, beyond the rules: it must end
// with every object back in place and colour, and never touch coins, cells or words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/MotionSettings.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Shake.h"
#include "engine/Text.h"
#include "play/PlayFeedback.h"
#include "shared/AppController.h"
#include "shared/GameSettings.h"
#include "support/PlayFixture.h"
#include "support/TestAdsAdapter.h"

using ::testing::Contains;

namespace {

// Every graphic under an object with its colour, and every object with its local position.
struct Look {
    std::map<const engine::Graphic*, engine::Color> colors;
    std::map<const engine::GameObject*, glm::vec3> places;
};

void Record(const engine::GameObject* object, Look& look) {
    look.places[object] = object->transform.localPosition;
    for (const auto& c : object->Components())
        if (const auto* g = dynamic_cast<const engine::Graphic*>(c.get())) look.colors[g] = g->color;
    for (const engine::Transform* child : object->transform.Children()) Record(child->gameObject, look);
}

Look LookOf(const engine::GameObject* object) {
    Look look;
    Record(object, look);
    return look;
}

void ExpectSameLook(const Look& before, const Look& after) {
    ASSERT_EQ(before.colors.size(), after.colors.size());
    for (const auto& [graphic, color] : before.colors) EXPECT_EQ(after.colors.at(graphic), color) << graphic->gameObject->name;
    for (const auto& [object, place] : before.places) EXPECT_EQ(after.places.at(object), place) << object->name;
}

// Reduced motion chosen in the settings for one test; the engine's flag is reset however it ends.
struct ReducedMotion {
    ReducedMotion() { shared::GameSettings::Set(shared::GameSettings::Choice::ReducedMotion, true); }
    ~ReducedMotion() { engine::MotionSettings::SetReduced(false); }
};

class Feedback : public PlayFixture {
protected:
    play::PlayFeedback& Feel() const { return *Game().feedback; }
    // The bonus dialogue's list of this level's words, newest first, as its pills show them.
    std::vector<std::string> BonusList() {
        Press("ExtraWordsButton");
        Step(20);
        std::vector<std::string> names;
        for (engine::Transform* pill : engine::GameObject::Find("FoundWordsList")->transform.Children())
            names.push_back(pill->gameObject->name);
        Press("CloseButton");
        Step(20);
        return names;
    }
    engine::GameObject* Row(const std::string& word) const {
        for (const engine::ObjectRef& row : Game().answersObjList)
            if (row && row->name == word) return row.Get();
        return nullptr;
    }
    engine::GameObject* HintPrice() const { return Game().hintDeductionText->gameObject->transform.Parent()->gameObject; }
    int Shown() const {
        int shown = 0;
        for (const auto& row : Grid())
            for (const auto& cell : row["cells"]) shown += cell["shown"].get<bool>() ? 1 : 0;
        return shown;
    }
};

}  // namespace

TEST_F(Feedback, ARejectedWordShakesAndFlashesAwayFromAnEmptyPreviewRow) {
    Open(1, 2);
    const glm::vec3 rowPlace = Game().matchedWordParent->localPosition;
    Trace("NIT");
    EXPECT_EQ(Game().matchedWordParent->ChildCount(), 0u);  // ready for the next trace at once
    engine::Transform* holder = Game().matchedWordParent->Parent()->Find("RejectedWord");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->ChildCount(), 3u);
    const glm::vec3 rest = holder->localPosition;
    EXPECT_EQ(rest, rowPlace);
    const engine::Graphic* pill = holder->GetChild(0)->gameObject->GetComponent<engine::Graphic>();
    const engine::Color own = pill->color;
    Step(4);
    EXPECT_NE(holder->localPosition, rest);  // shaking
    EXPECT_NE(pill->color, own);  // flashing
    StepSeconds(0.7f);
    EXPECT_EQ(Game().matchedWordParent->Parent()->Find("RejectedWord"), nullptr);  // gone with its tiles
}

TEST_F(Feedback, TheRejectedWordClearsBeforeTheNextWordIsJudged) {
    Open(1, 2);
    Trace("NIT");
    Trace("RAIN");  // a new extra word straight after: its tiles fly, the rejected ones stay apart
    EXPECT_EQ(Game().myFoundExtraWordsList, std::vector<std::string>{"RAIN"});
    EXPECT_EQ(Game().matchedWordParent->ChildCount(), 0u);
    StepSeconds(1);
    EXPECT_EQ(Game().matchedWordParent->Parent()->ChildCount(), 1u);  // only the preview row is left
}

TEST_F(Feedback, ShakesAndFlashesEndWithEveryObjectBackInPlaceAndColour) {
    Open(1, 2, 10);  // too few coins for a hint
    Trace("PAINT");
    StepSeconds(4.5f);  // its coins have floated away
    engine::GameObject* row = Row("PAINT");
    ASSERT_NE(row, nullptr);
    const Look rowBefore = LookOf(row);
    const Look priceBefore = LookOf(HintPrice());
    const glm::vec2 anchored = HintPrice()->GetComponent<engine::RectTransform>()->AnchoredPosition();
    Trace("PAINT");  // found again: the row flashes
    Press("HintButton");  // refused: the price shakes
    Step(6);
    EXPECT_NE(HintPrice()->GetComponent<engine::RectTransform>()->AnchoredPosition(), anchored);
    EXPECT_NE(row->transform.GetChild(0)->gameObject->GetComponent<engine::Graphic>()->color,
              rowBefore.colors.at(row->transform.GetChild(0)->gameObject->GetComponent<engine::Graphic>()));
    Press("HintButton");  // a second refusal in the middle of the first shake
    Trace("PAINT");       // and a second flash in the middle of the first
    StepSeconds(1.5f);
    ExpectSameLook(rowBefore, LookOf(row));
    Step(1);
    ExpectSameLook(priceBefore, LookOf(HintPrice()));
    EXPECT_EQ(HintPrice()->GetComponent<engine::RectTransform>()->AnchoredPosition(), anchored);
}

TEST_F(Feedback, AHintWithoutCoinsChangesNoCoinAndNoCellButAnswers) {
    Open(1, 2, 69);
    Press("HintButton");  // 60: bought
    StepSeconds(1);
    const int coins = Coins();
    const nlohmann::json grid = Grid();
    const std::size_t hidden = Game().hintList.size();
    const int solved = shared::AppController::solvedChars;
    TakeSounds();
    Press("HintButton");  // 70 > 9: refused
    Step(2);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Game().hintList.size(), hidden);
    EXPECT_EQ(shared::AppController::solvedChars, solved);
    EXPECT_EQ(Game().numOfCoinsToDecrease, 70);
    EXPECT_THAT(TakeSounds(), Contains("denied"));
    EXPECT_TRUE(HintPrice()->GetComponent<engine::Shake>()->IsShaking());
    EXPECT_EQ(Game().watchVideoToGetCoinsDialogue->LastTrigger(), "Open");  // the video-for-coins offer
}

TEST_F(Feedback, ABoughtLetterPopsAndKeepsItsMark) {
    Open(1, 2);
    Press("HintButton");
    engine::GameObject* bought = nullptr;
    for (const engine::ObjectRef& row : Game().answersObjList)
        for (engine::Transform* cell : row->transform.Children())
            if (engine::GameObject* letter = cell->GetChild(0)->gameObject; letter->ActiveSelf()) bought = letter;
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->GetComponent<engine::Animator>()->CurrentClip(), "pop");
    EXPECT_TRUE(bought->transform.Find("HintMark")->gameObject->ActiveSelf());
    EXPECT_GT(Feel().sparkles->LiveCount(), 0u);
    StepSeconds(1);
    EXPECT_EQ(bought->transform.localScale, glm::vec3(1.0f));
    const std::string word = bought->transform.Parent()->Parent()->gameObject->name;
    Trace(word);  // found afterwards: the mark stays, traced letters get none
    StepSeconds(2);
    EXPECT_TRUE(bought->transform.Find("HintMark")->gameObject->ActiveSelf());
    int marks = 0;
    for (engine::Transform* cell : Row(word)->transform.Children())
        marks += cell->GetChild(0)->Find("HintMark")->gameObject->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(marks, 1);
}

TEST_F(Feedback, ANewBonusWordLandsWithPlusOneAndAPulseAndJoinsTheList) {
    Open(1, 2);
    const std::vector<std::string> words{"RAIN", "TAP", "PAT", "NIP", "PIT"};
    for (const std::string& word : words) {
        Trace(word);
        EXPECT_TRUE(Feel().bonusWordChip->gameObject->ActiveSelf());  // the whole word, legible, in flight
        EXPECT_EQ(Feel().bonusWordChipText->text, word);
        StepSeconds(0.5f);
        EXPECT_FALSE(Feel().bonusWordChip->gameObject->ActiveSelf());
        EXPECT_EQ(Feel().extraWordsButton->CurrentClip(), "pulse") << word;
        EXPECT_TRUE(Feel().plusOne->gameObject->ActiveSelf()) << word;
        StepSeconds(1);
    }
    Trace("RAIN");  // found again: the wiggle of the rules, nothing new in the list
    EXPECT_EQ(Game().extraWordBtn->CurrentClip(), "wiggle");
    EXPECT_EQ(BonusList(), (std::vector<std::string>{"PIT", "NIP", "PAT", "TAP", "RAIN"}));
    EXPECT_EQ(Game().myFoundExtraWordsList, words);
}

TEST_F(Feedback, ABonusWordOverAFullBarLandsWithoutPlusOne) {
    engine::PlayerPrefs::SetInt("ExtraWords", 10);
    Open(1, 2);
    Trace("TAP");
    StepSeconds(0.5f);
    EXPECT_EQ(Feel().extraWordsButton->CurrentClip(), "pulse");
    EXPECT_FALSE(Feel().plusOne->gameObject->ActiveSelf());
}

TEST_F(Feedback, TheBonusListFollowsTheFoundWordsOfThisLevelOnly) {
    Open(1, 2);
    EXPECT_TRUE(BonusList().empty());
    Trace("TAP");
    EXPECT_EQ(BonusList(), (std::vector<std::string>{"TAP"}));
    Trace("PAINT");  // a grid word is no bonus word
    Trace("NIT");    // nor a rejected one
    EXPECT_EQ(BonusList(), (std::vector<std::string>{"TAP"}));
}

TEST_F(Feedback, ACompletedLevelCelebratesFillsItsMarksAndCountsItsCoins) {
    Open(1, 1);
    const int before = Coins();
    Trace("CAT");
    Trace("ACT");
    StepSeconds(1.7f);  // the dialogue opens a second after the last letter
    const int earned = Coins() - before;
    EXPECT_GT(Feel().confetti->LiveCount(), 0u);
    EXPECT_EQ(Feel().celebrationStar->CurrentClip(), "pop");
    const engine::Image* firstMark =
        Game().levelCompleteProgressBarParent->transform.GetChild(0)->GetChild(0)->gameObject->GetComponent<engine::Image>();
    EXPECT_LT(firstMark->fillAmount, 1.0f);
    StepSeconds(2.5f);
    EXPECT_EQ(firstMark->fillAmount, 1.0f);
    EXPECT_EQ(Feel().coinsEarnedText->text, "+" + std::to_string(earned));
    EXPECT_EQ(Coins(), before + earned);  // counting shows coins; it pays none
}

// The count on the level-complete card is what the level's own play paid: its coin cells and a
// bonus claimed in it. A video's coins are the video's (the doubled half of a bonus too), and a
// hint's price is not taken off.
struct EarnedCase {
    const char* during;
    int extraWordsBefore;  // the bonus bar's count as the level opens
    std::function<void(play::GameController&, TestAdsAdapter&)> act;
    int balanceChange;  // what the act did to the balance
    int counted;        // of which the card counts
    friend void PrintTo(const EarnedCase& c, std::ostream* out) { *out << c.during; }
};

class EarnedCount : public Feedback, public ::testing::WithParamInterface<EarnedCase> {};

TEST_P(EarnedCount, CountsOnlyTheCoinsTheLevelsPlayPaid) {
    const EarnedCase& c = GetParam();
    engine::Application::SetReachabilityOverride(true);
    auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    engine::PlayerPrefs::SetInt("ExtraWords", c.extraWordsBefore);
    Open(1, 1);
    const int before = Coins();
    c.act(Game(), *adapter);
    StepSeconds(3);  // coins fly and the label catches up; a hint's price drains
    EXPECT_EQ(Coins(), before + c.balanceChange);
    int coinCells = 0;  // each pays a coin as it is revealed
    for (const auto& row : Grid())
        for (const auto& cell : row["cells"]) coinCells += cell["coin"].get<bool>() ? 1 : 0;
    Trace("CAT");
    Trace("ACT");
    StepSeconds(1.7f + 2.5f);  // the dialogue opens a second after the last letter; the count runs
    ASSERT_EQ(Game().levelCompleteDialogue->LastTrigger(), "Show");
    EXPECT_EQ(Coins(), before + c.balanceChange + coinCells);
    EXPECT_EQ(Feel().coinsEarnedText->text, "+" + std::to_string(coinCells + c.counted));
    engine::Application::SetReachabilityOverride(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Feedback, EarnedCount,
    ::testing::Values(
        EarnedCase{"NothingElse", 0, [](play::GameController&, TestAdsAdapter&) {}, 0, 0},
        EarnedCase{"NoCoinCells", 0,
                   [](play::GameController& game, TestAdsAdapter&) {
                       for (const engine::ObjectRef& row : game.answersObjList)
                           for (engine::Transform* cell : row->transform.Children())
                               cell->GetChild(1)->gameObject->SetActive(false);
                   },
                   0, 0},
        EarnedCase{"AVideoForCoins", 0,
                   [](play::GameController& game, TestAdsAdapter& ads) {
                       game.WatchVideoToGetCoins();
                       ads.WatchToTheEnd();
                   },
                   50, 0},
        EarnedCase{"TheBonusClaimed", 10,
                   [](play::GameController& game, TestAdsAdapter&) { game.ClaimBonus_ExtraWord(); }, 100, 100},
        EarnedCase{"TheBonusDoubledByAVideo", 10,
                   [](play::GameController& game, TestAdsAdapter& ads) {
                       game.OpenWatchVideoDialogue();
                       ads.WatchToTheEnd();
                   },
                   200, 100},
        EarnedCase{"AHintBought", 0, [](play::GameController& game, TestAdsAdapter&) { game.ShowHint(); }, -60,
                   0}),
    [](const auto& info) { return std::string(info.param.during); });

// Where a solved level counts its coins on the card, a skipped one says it was skipped.
TEST_F(Feedback, ASkippedLevelSaysSoWhereASolvedOneCountsItsCoins) {
    engine::Application::SetReachabilityOverride(true);
    auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    for (const bool skipped : {false, true}) {
        Open(1, 1);
        if (skipped) {
            ASSERT_TRUE(Press("SkipButton"));
            Step(20);
            ASSERT_TRUE(Press("WatchButton"));
            adapter->WatchToTheEnd();
        } else {
            Trace("CAT");
            Trace("ACT");
        }
        StepSeconds(1.7f + 2.5f);
        ASSERT_EQ(Game().levelCompleteDialogue->LastTrigger(), "Show") << skipped;
        const engine::Transform* card = Game().levelCompleteDialogue->transform().Find("Panel/Card");
        ASSERT_NE(card, nullptr);
        const engine::Transform* note = card->Find("SkippedNote");
        ASSERT_NE(note, nullptr) << "the card has no place for the note";
        EXPECT_EQ(note->gameObject->ActiveInHierarchy(), skipped);
        EXPECT_EQ(note->gameObject->GetComponentInChildren<engine::Text>(true)->text, "Skipped");
        if (skipped) {
            EXPECT_FALSE(Feel().coinsEarnedPill->ActiveSelf());  // no coins beside the note
        }
    }
    engine::Application::SetReachabilityOverride(std::nullopt);
}

// A skip completes the level, whatever its words paid before it: the card says so, not the coins.
TEST_F(Feedback, ASkippedLevelShowsSkippedEvenAfterItsWordsPaidCoins) {
    engine::Application::SetReachabilityOverride(true);
    auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<TestAdsAdapter>();
    Open(1, 1);
    for (const auto& row : Grid())
        if (row["cells"][0]["coin"].get<bool>()) {
            Trace(row["word"].get<std::string>());
            break;
        }
    StepSeconds(1.5f);
    ASSERT_GT(Game().levelCoinsEarned, 0) << "a word's cells paid";
    ASSERT_TRUE(Press("SkipButton"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    adapter->WatchToTheEnd();
    StepSeconds(1.7f + 2.5f);
    ASSERT_EQ(Game().levelCompleteDialogue->LastTrigger(), "Show");
    EXPECT_TRUE(Feel().skippedNote->ActiveInHierarchy());
    EXPECT_FALSE(Feel().coinsEarnedPill->ActiveSelf());
    engine::Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(Feedback, AClearedChapterGetsABiggerCelebration) {
    auto celebrate = [this](int level) {
        for (int l = 1; l <= 5; ++l) engine::PlayerPrefs::SetInt("Chapter 1 Level " + std::to_string(l), l <= level ? 1 : 0);
        Open(1, level);
        Game().LevelCompleteAfterSkipWatched();
        StepSeconds(1.9f);
        return Feel().confetti->LiveCount();
    };
    const std::size_t level = celebrate(2);
    const std::size_t chapter = celebrate(5);
    EXPECT_GT(chapter, level + level / 2);
    EXPECT_EQ(Feel().chapterText->CurrentClip(), "cheer");
}

TEST_F(Feedback, TheConfettiPoolStaysWithinItsCapacityOverAThousandCompletions) {
    Open(1, 1);
    for (int i = 0; i < 1000; ++i) {
        Feel().CelebrateLevel(i % 5 == 4);
        Step(3);
        ASSERT_LE(Feel().confetti->PoolSize(), Feel().confetti->capacity);
    }
    EXPECT_EQ(Feel().confetti->PoolSize(), Feel().confetti->capacity);
    StepSeconds(6);
    EXPECT_EQ(Feel().confetti->LiveCount(), 0u);
}

TEST_F(Feedback, ReducedMotionStillsShakesAndParticles) {
    const ReducedMotion reduced;
    Open(1, 1, 0);
    const glm::vec2 anchored = HintPrice()->GetComponent<engine::RectTransform>()->AnchoredPosition();
    Press("HintButton");
    Step(5);
    EXPECT_EQ(HintPrice()->GetComponent<engine::RectTransform>()->AnchoredPosition(), anchored);
    Feel().CelebrateLevel(true);
    Step(30);
    EXPECT_EQ(Feel().confetti->LiveCount(), 0u);
}

// A bonus word's flight leaves glints behind it on its way, before it lands.
TEST_F(Feedback, ABonusWordsFlightLeavesATrailOfGlints) {
    Open(1, 2);
    EXPECT_EQ(Feel().buttonSparkles->LiveCount(), 0u);
    Trace("TAP");
    Step(12);
    ASSERT_TRUE(Feel().bonusWordChip->gameObject->ActiveSelf());
    EXPECT_GE(Feel().buttonSparkles->LiveCount(), 12u);
    StepSeconds(2);
    EXPECT_EQ(Feel().buttonSparkles->LiveCount(), 0u);  // it fades out
}

// Reduced motion shortens the flights: the bonus word, the tiles under it and the coins.
TEST_F(Feedback, ReducedMotionShortensEveryFlight) {
    struct Flights {
        int chipFrames = 0, coinFrames = 0;
    };
    auto measure = [&] {
        Flights f;
        Open(1, 2);
        Trace("TAP");
        while (Feel().bonusWordChip->gameObject->ActiveSelf() && f.chipFrames < 600) {
            Step();
            ++f.chipFrames;
        }
        Game().SpawnCoin();
        auto coins = [&] {
            int n = 0;
            for (engine::GameObject* root : engine->world.Roots()) n += root->name == "Coin" ? 1 : 0;
            return n;
        };
        while (coins() > 0 && f.coinFrames < 600) {
            Step();
            ++f.coinFrames;
        }
        return f;
    };
    const Flights full = measure();
    Flights reduced;
    NewRun();  // a store of its own: the level opened again would come back with its bonus word found
    {
        const ReducedMotion on;
        reduced = measure();
    }
    EXPECT_LE(reduced.chipFrames, full.chipFrames * 0.6f) << full.chipFrames;
    EXPECT_LE(reduced.coinFrames, full.coinFrames * 0.6f) << full.coinFrames;
    EXPECT_GT(reduced.chipFrames, 0);
}

// A cleared chapter's own moment: it shows only when the chapter's last level clears it, reveals
// the next band only where a new band starts, and writes nothing to the store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MotionSettings.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "play/ChapterMoment.h"
#include "play/PlayFeedback.h"
#include "shared/GameSettings.h"
#include "support/PlayFixture.h"

using engine::PlayerPrefs;

namespace {

class ChapterMomentTest : public PlayFixture {
protected:
    play::ChapterMoment& Moment() const { return *Game().feedback->chapterMoment; }
    engine::GameObject* Shown(const std::string& path) const {
        return engine::GameObject::Find("ChapterMoment")->transform.Find(path)->gameObject;
    }
    // Opens chapter/level with the levels up to it open (all five and played once, when cleared).
    void OpenWithProgress(int chapter, int level, bool cleared = false) {
        for (int l = 1; l <= 5; ++l) {
            const std::string at = std::to_string(chapter) + " Level " + std::to_string(l);
            PlayerPrefs::SetInt("Chapter " + at, l <= level || cleared ? 1 : 0);
            if (cleared)
                PlayerPrefs::SetInt(
                    "ChapterPlayed" + std::to_string(chapter) + "LevelPlayed" + std::to_string(l), 1);
        }
        PlayerPrefs::SetInt("Chapter " + std::to_string(chapter), 1);
        Open(chapter, level);
    }
    // Plays every word of the level, then waits for the level-complete card to open.
    void Solve() {
        for (const std::string& word : Game().myAnswersList) Trace(word);
        StepSeconds(2.2f);
        ASSERT_EQ(Game().levelCompleteDialogue->LastTrigger(), "Show");
    }
};

struct LevelCase {
    int level;
    bool clearedBefore;  // the chapter's five levels were all completed before
    bool moment;
    friend void PrintTo(const LevelCase& c, std::ostream* out) {
        *out << "level " << c.level << (c.clearedBefore ? " of a cleared chapter" : "");
    }
};

class MomentByLevel : public ChapterMomentTest, public ::testing::WithParamInterface<LevelCase> {};

// Levels 1 to 4 complete with the level's celebration only; a replayed level of a chapter cleared
// before cheers on the card but is no new clearing.
TEST_P(MomentByLevel, ShowsOnlyWhenTheChaptersLastLevelIsCompleted) {
    const LevelCase& c = GetParam();
    OpenWithProgress(1, c.level, c.clearedBefore);
    Solve();
    EXPECT_EQ(Moment().IsShowing(), c.moment);
    EXPECT_EQ(Shown("Moment")->ActiveInHierarchy(), c.moment);
    if (!c.moment) return;
    EXPECT_EQ(Moment().chapterName->text, "Chapter 1");
    TakeSounds();
    StepSeconds(Moment().length);
    EXPECT_THAT(TakeSounds(), ::testing::Contains("chapter_fanfare")) << "as the stamp lands";
    EXPECT_FALSE(Moment().IsShowing());
    EXPECT_FALSE(Shown("Moment")->ActiveInHierarchy()) << "it gives the card back";
    for (const engine::Image* mark : Moment().marks) EXPECT_EQ(mark->fillAmount, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(ChapterMoment, MomentByLevel,
                         ::testing::Values(LevelCase{1, false, false}, LevelCase{2, false, false},
                                           LevelCase{3, false, false}, LevelCase{4, false, false},
                                           LevelCase{5, false, true}, LevelCase{2, true, false},
                                           LevelCase{5, true, false}));

struct BandCase {
    int chapter;
    bool reveal;
    const char* next;         // the name the reveal shows
    const char* nearPicture;  // the near layer of the landscape behind
    friend void PrintTo(const BandCase& c, std::ostream* out) { *out << "chapter " << c.chapter; }
};

class BandReveal : public ChapterMomentTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandReveal, ShowsTheNextBandOnlyWhereANewBandStarts) {
    const BandCase& c = GetParam();
    OpenWithProgress(c.chapter, 5);
    Solve();
    ASSERT_TRUE(Moment().IsShowing());
    EXPECT_EQ(Moment().RevealsBand(), c.reveal);
    StepSeconds(Moment().revealAt + 0.8f);
    const float nameAlpha = Shown("Moment/Card/NextName")->GetComponent<engine::CanvasGroup>()->alpha;
    EXPECT_EQ(nameAlpha > 0.9f, c.reveal) << nameAlpha;
    if (c.reveal) {
        EXPECT_EQ(Moment().nextBandName->text, c.next);
    }
    EXPECT_EQ(Moment().nextBandPicture->color.a > 0.9f, c.reveal);
    StepSeconds(Moment().sceneryFade);
    const engine::GameObject* coming = engine::GameObject::Find("NextScenery");
    ASSERT_EQ(coming != nullptr, c.reveal) << "the landscape behind changes with the band only";
    if (!c.reveal) return;
    const auto* near =
        coming->transform.Find("Scenery_near")->gameObject->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(near->picture, c.nearPicture);
    EXPECT_GT(near->color.a, 0.5f);
    const auto* old = engine::GameObject::Find("Scenery")->transform.Find("Scenery_near")->gameObject;
    EXPECT_EQ(old->GetComponent<engine::SpriteRenderer>()->color.a, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ChapterMoment, BandReveal,
                         ::testing::Values(BandCase{4, false, "", ""},
                                           BandCase{10, true, "Next: Sea", "scenery_sea_near"},
                                           BandCase{250, true, "Next: Hills", "scenery_hills_near"}));

// The same completion with and without the moment ends with the same store, coins included.
TEST_F(ChapterMomentTest, WritesNothingBeyondWhatCompletingTheLevelWrites) {
    engine::PrefsStore::KeyValues stores[2];
    for (const bool withMoment : {true, false}) {
        NewRun();
        OpenWithProgress(4, 5);
        if (!withMoment) Game().feedback->chapterMoment = nullptr;
        Solve();
        StepSeconds(6);  // past the longest moment
        stores[withMoment] = engine->Store().Entries();
    }
    EXPECT_EQ(stores[true], stores[false]);
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter "), 5);  // completing it did move on
}

// Reduced motion: the card never shakes, the stamp still lands, and it is over sooner.
TEST_F(ChapterMomentTest, UnderReducedMotionStandsStillAndEndsSooner) {
    shared::GameSettings::Set(shared::GameSettings::Choice::ReducedMotion, true);
    OpenWithProgress(10, 5);
    Solve();
    const auto* card = Shown("Moment/Card")->GetComponent<engine::RectTransform>();
    const glm::vec2 rest = card->AnchoredPosition();
    bool moved = false;
    for (int frame = 0; frame < 60 * Moment().stampAt; ++frame) {
        Step();
        moved |= card->AnchoredPosition() != rest;
    }
    EXPECT_FALSE(moved);
    EXPECT_EQ(Shown("Moment/Card/Stamp")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    StepSeconds(Moment().revealLength * Moment().calmPace - Moment().stampAt + 0.1f);
    EXPECT_FALSE(Moment().IsShowing());
    engine::MotionSettings::SetReduced(false);
}

// The moment covers the card's Continue: a tap there reaches no button of the card, it hurries the
// moment on to its settling (the stamp landing at once); once it has settled, Continue answers.
TEST_F(ChapterMomentTest, ATapDuringTheMomentHurriesItAndReachesNoneOfTheCardsButtons) {
    OpenWithProgress(1, 5);
    Solve();
    ASSERT_TRUE(Moment().IsShowing());
    TakeSounds();
    Press("ContinueButton");
    EXPECT_NE(Game().levelCompleteDialogue->LastTrigger(), "Hide");
    StepSeconds(Moment().settle + 0.1f);
    EXPECT_FALSE(Moment().IsShowing()) << "a tap hurries it on";
    EXPECT_FALSE(Shown("Moment")->ActiveSelf());
    EXPECT_THAT(TakeSounds(), ::testing::Contains("chapter_fanfare")) << "the stamp landed";
    Press("ContinueButton");
    Step(10);
    EXPECT_EQ(Game().levelCompleteDialogue->LastTrigger(), "Hide");
}

// The card's dim and a banner would hide the counter the level's coins went to: it is drawn
// above the dim, and takes no click there (the card's own buttons are the ones to answer).
TEST_F(ChapterMomentTest, TheCoinCounterStaysInSightOverTheLevelCompleteCard) {
    OpenWithProgress(1, 1);
    auto drawnAfterTheDim = [this] {
        engine::DrawList::Layout(engine->world);
        bool dimmed = false;
        for (const engine::DrawItem& item : engine::DrawList::Build(engine->world, engine::Camera::Main())) {
            const engine::GameObject* object = item.graphic->gameObject;
            const engine::Transform* above = object->transform.Parent();
            if (object->name == "Scrim" && above &&
                above->Parent()->gameObject->name == "LevelCompleteDialogue")
                dimmed = true;
            if (object->name == "CoinPill") return dimmed;
        }
        return false;
    };
    Solve();
    EXPECT_TRUE(drawnAfterTheDim());
    Press("CoinPill");
    Step(30);
    EXPECT_NE(Game().watchVideoToGetCoinsDialogue->LastTrigger(), "Open");
}

}  // namespace

// No label is clipped: every scene, with each dialogue and notice it can open, at the supported
// screen shapes, measured by the real font through the SDL renderer's text fitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "platform/HouseAdsAdapter.h"
#include "play/ChapterMoment.h"
#include "play/FirstLevelGuide.h"
#include "play/GameController.h"
#include "play/MeaningCard.h"
#include "play/PlayFeedback.h"
#include "progress/LevelSelectionScript.h"
#include "shared/GameSettings.h"
#include "support/HouseAds.h"
#include "support/TextFitFixture.h"

namespace {

const ScreenShape Shapes[] = {
    {"Phone1080x1920", {1080, 1920}},
    {"TallPhone1080x2400", {1080, 2400}},
    {"Tablet1536x2048", {1536, 2048}},
    {"SmallWindow600x1333", {600, 1333}},  // a narrow window's part: whole-pixel fonts round up most
};

using TextFits = TextFitFixture;

TEST_P(TextFits, OnTheMainMenuItsSettingsAndEveryDialogueItCanOpen) {
    ShowScene("MenuScene");
    ExpectLabelsFit("the main menu");
    PressAndExpectLabelsFit("SettingsButton", 30, "the settings");
    ShowEveryHiddenPart();
    ExpectLabelsFit("every menu dialogue and notice");
}

TEST_P(TextFits, OnThePlaySceneItsPauseAndEveryDialogueItCanOpen) {
    ShowScene("GamePlay");
    ExpectLabelsFit("the play scene");
    PressAndExpectLabelsFit("PauseButton", 30, "the pause dialogue");
    ShowEveryHiddenPart();
    ExpectLabelsFit("every play dialogue and notice");
}

TEST_P(TextFits, OnTheLevelCompleteDialogueWithItsRealTexts) {
    ShowScene("GamePlay");
    for (const std::string& word : std::vector<std::string>(Game().myAnswersList)) {
        Trace(word);
        StepSeconds(1.5f);
    }
    StepSeconds(3);
    ASSERT_TRUE(Game().levelCompleteDialogue->gameObject->transform.Find("Panel")->gameObject->ActiveSelf());
    ExpectLabelsFit("the level-complete dialogue");
}

// The settings title's size as drawn, with larger letters on or off.
float SettingsTitleSize(engine::Engine& engine) {
    std::string error;
    const auto labels = engine::OffscreenRenderer::FitLabels(engine, &error);
    EXPECT_TRUE(labels) << error;
    for (const engine::FittedLabel& label : labels ? *labels : std::vector<engine::FittedLabel>{})
        if (label.text->text == "Settings" && label.text->gameObject->name == "Title") return label.fontSize;
    ADD_FAILURE() << "no settings title";
    return 0;
}

TEST_P(TextFits, LargerLettersEnlargeAnOpenDialoguesTextWhichStillFits) {
    ShowScene("MenuScene");
    ASSERT_TRUE(Press("SettingsButton"));
    Step(30);
    const float standard = SettingsTitleSize(*engine);
    shared::GameSettings::Set(shared::GameSettings::Choice::LargeLetters, true);
    Step();
    EXPECT_GT(SettingsTitleSize(*engine), standard * 1.1f);
    ExpectLabelsFit("the settings in larger letters");
    ShowEveryHiddenPart();
    ExpectLabelsFit("every menu dialogue and notice in larger letters");
    shared::GameSettings::Set(shared::GameSettings::Choice::LargeLetters, false);
}

TEST_P(TextFits, OnTheChapterMapAndItsHiddenParts) {
    ShowScene("LevelSelection");
    ExpectLabelsFit("the chapter map");
    ShowEveryHiddenPart();
    ExpectLabelsFit("every part of the chapter map");
}

// A meaning's card, on the longest meanings and on short lines of wide letters, in both letter sizes.
TEST_P(TextFits, OnTheMeaningCardOfLongAndWideMeanings) {
    Open(12, 2);
    for (bool larger : {false, true}) {
        shared::GameSettings::Set(shared::GameSettings::Choice::LargeLetters, larger);
        for (const char* word : {"NET", "PARITY", "PLANET", "GAS"}) {
            SCOPED_TRACE(word);
            ASSERT_TRUE(play::MeaningCard::instance()->Open(word));
            Step(40);
            ExpectLabelsFit(std::string("the meaning of ") + word + (larger ? " in larger letters" : ""));
            play::MeaningCard::instance()->Close();
            Step(40);
        }
    }
    shared::GameSettings::Set(shared::GameSettings::Choice::LargeLetters, false);
}

// Every advert of the catalogue on every full-screen card, with a reward's give-up question, and
// on every banner strip, as the real adapter shows them over the play scene.
TEST_P(TextFits, OnEveryAdvertInEveryCardAndBanner) {
    Open(40, 2);
    platform::HouseAdsAdapter* ads = InstallHouseAds();
    ASSERT_TRUE(ads);
    StepSeconds(0.5f);
    for (const platform::HouseAd& ad : ads->catalogue.Adverts()) {
        for (platform::AdKind kind : {platform::AdKind::Interstitial, platform::AdKind::RewardedVideo,
                                      platform::AdKind::RewardedInterstitial, platform::AdKind::AppOpen}) {
            const std::string card = ad.id + " as " + platform::NameOf(kind);
            ads->card->Show(kind, ad, 15);
            Step(40);
            ASSERT_TRUE(ads->card->IsShowing()) << card;
            ExpectLabelsFit(card);
            if (kind == platform::AdKind::RewardedVideo || kind == platform::AdKind::RewardedInterstitial) {
                ads->card->CloseAdvert();
                Step(20);
                ASSERT_TRUE(ads->card->IsAsking()) << card;
                ExpectLabelsFit(card + " asking to give up the reward");
            }
            ads->card->CloseEarly();
            Step(30);
        }
        for (const auto& banner : ads->OwnedBanners()) {
            banner->ShowBanner();
            banner->Loaded(ad, true);
        }
        Step(2);
        for (const auto& banner : ads->OwnedBanners()) ASSERT_TRUE(banner->IsShown()) << ad.id;
        ExpectLabelsFit(ad.id + " on every banner");
    }
}

// On a fixed day of the local clock.
class ClockedTextFits : public TextFitFixture {
protected:
    ~ClockedTextFits() override { engine::LocalClock::UseSystem(); }
};

// The daily puzzle's button and calendar on the menu, and its level whose title is the date, on
// a short month's date and on the longest a month's name makes.
TEST_P(ClockedTextFits, OnTheDailyPuzzlesButtonCalendarAndLevel) {
    for (const char* today : {"2027-01-03T10:00:00", "2027-09-30T10:00:00"}) {
        SCOPED_TRACE(today);
        engine::LocalClock::SetFixed(*engine::LocalClock::Parse(today));
        ShowScene("MenuScene");
        ExpectLabelsFit("the daily puzzle's button");
        PressAndExpectLabelsFit("DailyCalendarButton", 30, "the daily calendar");
        ASSERT_TRUE(Press("PlayTodayButton"));
        StepSeconds(1.2f);
        Step(90);
        ASSERT_EQ(engine->scenes.ActiveName(), "GamePlay");
        ExpectLabelsFit("the daily level");
    }
}

// The chapter open with its four first levels played, so clearing its last clears the chapter.
void PlayedUpToLastLevelOf(int chapter) {
    const std::string at = "Chapter " + std::to_string(chapter);
    engine::PlayerPrefs::SetInt(at, 1);
    for (int level = 1; level <= 5; ++level) {
        engine::PlayerPrefs::SetInt(at + " Level " + std::to_string(level), 1);
        if (level < 5)
            engine::PlayerPrefs::SetInt(
                "ChapterPlayed" + std::to_string(chapter) + "LevelPlayed" + std::to_string(level), 1);
    }
}

// The chapter's moment all through, at a chapter inside a band and at the one that reveals the next.
TEST_P(TextFits, OnTheChaptersMomentAndItsBandsReveal) {
    for (int chapter : {3, 10}) {
        SCOPED_TRACE(chapter);
        PlayedUpToLastLevelOf(chapter);
        Open(chapter, 5);
        for (const std::string& word : std::vector<std::string>(Game().myAnswersList)) {
            Trace(word);
            StepSeconds(0.7f);
        }
        StepSeconds(2.2f);
        const play::ChapterMoment& moment = *Game().feedback->chapterMoment;
        ASSERT_TRUE(moment.IsShowing());
        EXPECT_EQ(moment.RevealsBand(), chapter == 10);
        for (float shown = 0; shown < moment.length; shown += 0.5f) {
            ExpectLabelsFit("the chapter's moment at " + std::to_string(shown) + " s");
            StepSeconds(0.5f);
        }
    }
}

TEST_P(TextFits, OnTheShareCardTheRateDialogueAndTheSkipOffer) {
    Open(30, 1);
    PressAndExpectLabelsFit("AskFriendButton", 40, "the share card");
    Open(40, 2);
    for (const std::string& line : Game().rateDialogues) {
        Game().rateText->text = line;  // each request in turn, as the cleared chapters bring them
        Game().ShowRateUsDialogue();
        Step(30);
        ASSERT_TRUE(Game().RateDialogue->ActiveSelf());
        ExpectLabelsFit("the rate dialogue");
    }
    Open(40, 2);
    PressAndExpectLabelsFit("SkipButton", 30, "the skip offer without a video");
    Open(40, 2);
    InstallHouseAds();
    StepSeconds(0.5f);
    PressAndExpectLabelsFit("SkipButton", 30, "the skip offer with a video");
}

TEST_P(TextFits, OnTheFirstLevelsGuideAsItShowsAndAfterTheFirstWord) {
    ShowScene("GamePlay");
    ASSERT_TRUE(Game().gameObject->GetComponent<play::FirstLevelGuide>()->IsShowing());
    for (int frame = 0; frame < 60; frame += 20) {
        ExpectLabelsFit("the first level's guide");
        Step(20);
    }
    Trace(Game().myAnswersList.front());
    Step(60);
    ExpectLabelsFit("the first level's guide after the first word");
}

engine::ScrollView& MapList() {
    return *engine::GameObject::Find("ChapterList")->GetComponent<engine::ScrollView>();
}

// The notice of a tap on a locked chapter and a locked level, with the longest numbers the map has.
TEST_P(TextFits, OnTheMapsLockedTapNotices) {
    for (int chapter = 1; chapter <= 248; ++chapter) PlayedUpToLastLevelOf(chapter);
    engine::PlayerPrefs::SetInt("Chapter 249", 1);
    engine::PlayerPrefs::SetInt("Chapter 249 Level 1", 1);
    ShowScene("LevelSelection");
    MapList().SetScrollOffset(MapList().MaxScrollOffset());
    Step();
    const progress::LevelSelectionScript& map =
        *engine::GameObject::Find("ChapterList")->GetComponentInChildren<progress::LevelSelectionScript>();
    PressAndExpectLabelsFit("Chapter 250", 20, "the notice of a locked chapter");
    EXPECT_EQ(map.lockedNoticeText->text, "Finish chapter 249 to open it");
    ASSERT_TRUE(Press("Chapter 249"));
    Step(30);
    PressAndExpectLabelsFit("Level 1243", 20, "the notice of a locked level");
    EXPECT_EQ(map.lockedNoticeText->text, "Finish level 1242 to open it");
}

// Every band's strip as the map scrolls from its first chapter to its last.
TEST_P(TextFits, OnEveryBandStripOfTheMap) {
    ShowScene("LevelSelection");
    engine::ScrollView& list = MapList();
    for (float offset = 0;; offset += 600) {
        list.SetScrollOffset(offset);
        Step();
        ExpectLabelsFit("the map scrolled by " + std::to_string(offset));
        if (offset >= list.MaxScrollOffset()) break;
    }
}

// The daily gift panel, its wheel spinning and its prize, and the offer to open it early.
TEST_P(ClockedTextFits, OnTheDailyGiftPanelItsWheelAndPrizeAndTheEarlyOffer) {
    engine::LocalClock::SetFixed(*engine::LocalClock::Parse("2027-01-03T10:00:00"));
    InstallHouseAds();
    ShowScene("MenuScene");
    PressAndExpectLabelsFit("RewardButton", 40, "the daily gift panel");
    PressAndExpectLabelsFit("SpinButton", 90, "the wheel spinning");
    Step(400);
    ExpectLabelsFit("the wheel's prize");
    NewRun({}, GetParam().size);
    engine::PlayerPrefs::SetInt("IsFirstTimeGame", 1);
    engine::PlayerPrefs::SetInt("CanSpin", 0);
    ShowScene("MenuScene");
    PressAndExpectLabelsFit("RewardButton", 40, "the offer to open the gift early");
}

std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFits, ::testing::ValuesIn(Shapes), ShapeName);
INSTANTIATE_TEST_SUITE_P(Screens, ClockedTextFits, ::testing::ValuesIn(Shapes), ShapeName);

}  // namespace

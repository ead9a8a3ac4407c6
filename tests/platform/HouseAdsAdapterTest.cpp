// The house-ads adapter in the real play scene: loading in tiers, the full-screen cards with
// their countdowns and close buttons, the events, the input block and the music while a card
// shows, the frequency caps, banners, the app-open advert and the device validity test.
#include <gmock/gmock.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/MotionSettings.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "services/AdsManager.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shared/PrefsKeys.h"
#include "support/HouseAds.h"
#include "support/PlayFixture.h"

using platform::AdKind;
using platform::AdSlot;
using platform::AdTier;
using platform::BannerPos;
using Channel = engine::AudioOutput::Channel;

// Runs the house-ads adapter inside the play scene, moves time on by steps, presses the card's own
// buttons, and judges by the slots, the card, the raised events and the reported adverts. Whatever
// shapes the adapter from outside, such as a device override, a missing network or stored play
// time, is set before it is installed. The caps tests build on the same fixture with an adapter
// that holds back unasked full-screen adverts. The catalogue and settings tests at the end read
// JSON alone and need no scene.
class HouseAdsTest : public PlayFixture {
protected:
    // Reports are kept outside the fixture, so those left by an earlier test are thrown away
    // first.
    HouseAdsTest() { shared::AnalyticsCustomFunc::TakeReported(); }
    // The overrides belong to the whole process. Clearing them here also covers a test that an
    // assertion ended early.
    ~HouseAdsTest() override {
        engine::Application::SetReachabilityOverride(std::nullopt);
        engine::Application::SetOperatingSystem(std::nullopt);
        engine::Application::SetSystemMemorySize(std::nullopt);
    }

    // The play scene first, then the adapter, so its loads start from the test's first step.
    void Start(std::function<void(platform::HouseAdsSettings&)> tune = {}) {
        Open(1, 1);
        ads = InstallHouseAds(std::move(tune));
        ads->OnRewardedVideoCompleted.AddListener([this] { ++completed; });
        ads->OnRewardedVideoClosedEarly.AddListener([this] { ++closedEarly; });
        ads->OnNoVideoAvailble.AddListener([this] { ++noVideo; });
    }
    // Takes all reports and drops those of other keys, so a later call tells only of adverts shown
    // since this one.
    std::vector<std::string> AdShown() {
        std::vector<std::string> values;
        for (const auto& e : shared::AnalyticsCustomFunc::TakeReported())
            if (e.key == "AdShown") values.push_back(e.value);
        return values;
    }
    float MusicChannel() const { return headless->Audio().ChannelVolume(Channel::Music); }
    const platform::HouseAdCard& Card() const { return *ads->card; }

    // Not owned here, and null until a test installs an adapter; Card() needs it set.
    platform::HouseAdsAdapter* ads = nullptr;
    int completed = 0, closedEarly = 0, noVideo = 0;
};

// --- loading ----------------------------------------------------------------------------------

TEST_F(HouseAdsTest, EachTierAnswersAfterItsLoadTimeFilledByItsChanceAndRetriesANoFill) {
    // Chances of 0 and 1 take the luck out, and three different load times let the tiers answer
    // one after another.
    Start([](platform::HouseAdsSettings& s) {
        s.retrySeconds = 0.4f;
        s.Rule(AdKind::RewardedVideo, AdTier::High) = {.loadSeconds = 0.5f, .fillChance = 0};
        s.Rule(AdKind::RewardedVideo, AdTier::Medium) = {.loadSeconds = 1, .fillChance = 1};
        s.Rule(AdKind::RewardedVideo, AdTier::Default) = {.loadSeconds = 2, .fillChance = 1};
    });
    auto state = [&](AdTier tier) { return ads->Slot(AdKind::RewardedVideo, tier).state; };
    Step();
    EXPECT_EQ(state(AdTier::High), AdSlot::State::Loading);
    // At about 0.6 s the high tier has given its answer at 0.5 s and is still in its pause, which
    // lasts until about 0.9 s.
    StepSeconds(0.6f);
    EXPECT_EQ(state(AdTier::High), AdSlot::State::NoFill);
    EXPECT_EQ(state(AdTier::Medium), AdSlot::State::Loading);
    // At about 1.1 s the medium tier's one second is over. The high tier began again at about 0.9
    // s and would answer at about 1.4 s.
    StepSeconds(0.5f);
    EXPECT_EQ(state(AdTier::Medium), AdSlot::State::Loaded);
    EXPECT_EQ(state(AdTier::Default), AdSlot::State::Loading);
    EXPECT_EQ(state(AdTier::High), AdSlot::State::Loading);  // asked again after the retry pause
    // At about 2.1 s the slowest tier has passed its two seconds.
    StepSeconds(1);
    EXPECT_EQ(state(AdTier::Default), AdSlot::State::Loaded);
}

TEST_F(HouseAdsTest, WithoutANetworkNothingFillsAndAVideoRequestRaisesNoVideo) {
    engine::Application::SetReachabilityOverride(false);
    // Start() would open the scene first, so the adapter is installed and its listener added by
    // hand.
    ads = InstallHouseAds();  // before the play scene, which listens for the no-video event
    ads->OnNoVideoAvailble.AddListener([this] { ++noVideo; });
    Open(1, 1);
    EXPECT_FALSE(ads->IsVideoAvailable());
    EXPECT_FALSE(ads->HasInterstitialAvailable());
    ads->ShowRewardedVideo();
    EXPECT_EQ(noVideo, 1);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_TRUE(Game().noVideoDialogue->ActiveSelf());  // the play scene's own notice
    EXPECT_THAT(AdShown(), ::testing::IsEmpty());
}

TEST_F(HouseAdsTest, AVideoIsShownFromTheBestTierAndAtOneTierTheVideoBeforeTheRewardedInterstitial) {
    // With no video in the high tier, only the rewarded interstitial can fill it, and the choice
    // by tier can be told from the choice by kind.
    Start([](platform::HouseAdsSettings& s) { s.Rule(AdKind::RewardedVideo, AdTier::High).fillChance = 0; });
    StepSeconds(0.5f);
    ASSERT_TRUE(ads->isRewardedInterHighLoaded);
    ads->ShowRewardedVideo();
    EXPECT_EQ(Card().Kind(), AdKind::RewardedInterstitial);  // the high tier has only the rewarded interstitial
    // Showing uses the advert up, so the next request has to fall to the medium tier.
    EXPECT_FALSE(ads->isRewardedInterHighLoaded);
    ads->card->CloseEarly();
    Step();
    ads->ShowRewardedVideo();
    EXPECT_EQ(Card().Kind(), AdKind::RewardedVideo);  // medium: the video first
    // The reported names are not those of the kinds: a rewarded video is reported as "Rewarded".
    EXPECT_EQ(AdShown(), (std::vector<std::string>{"RewardedInterstitial", "Rewarded"}));
    ads->card->CloseEarly();
    StepSeconds(0.3f);
    EXPECT_TRUE(ads->isRewardedInterHighLoaded);  // a shown slot loads its next advert
}

// --- rewarded videos --------------------------------------------------------------------------

TEST_F(HouseAdsTest, AVideoWatchedToItsEndRaisesTheCompletionOnceWhenClosed) {
    Start();
    StepSeconds(0.5f);
    ads->ShowRewardedVideo();
    EXPECT_EQ(Card().Kind(), AdKind::RewardedVideo);
    EXPECT_EQ(Card().parts.badge->text, "Reward in 15 s");
    // Half of the 15 seconds: 7.5 remain and the progress bar stands at 0.5.
    StepSeconds(7.5f);
    EXPECT_NEAR(Card().Remaining(), 7.5f, 0.05f);
    EXPECT_NEAR(Card().parts.progressFill->fillAmount, 0.5f, 0.01f);
    // 7.5 and 7.6 make 15.1 seconds, just past the end.
    StepSeconds(7.6f);
    EXPECT_TRUE(Card().Earned());
    EXPECT_EQ(Card().parts.badge->text, "Reward earned");
    EXPECT_EQ(completed, 0);  // paid when the player is back in the game
    Press("CloseAdvert");
    EXPECT_FALSE(ads->IsShowing());
    // The event may come some steps after the card closes. The full second also gives a second,
    // wrong event time to show up in the count.
    StepSeconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(closedEarly, 0);
}

TEST_F(HouseAdsTest, ClosingAVideoEarlyAsksOnceAndGivingUpPaysNothing) {
    Start();
    StepSeconds(0.5f);
    ads->ShowRewardedVideo();
    StepSeconds(2);
    Press("CloseAdvert");
    ASSERT_TRUE(Card().IsAsking());
    // Kept to compare twice: the time left must stay exactly equal while the question stands, and
    // fall again once the player goes on watching.
    const float left = Card().Remaining();
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Card().Remaining(), left);  // the video waits for the answer
    Press("KeepWatching");
    EXPECT_FALSE(Card().IsAsking());
    StepSeconds(1);
    EXPECT_LT(Card().Remaining(), left);
    Press("CloseAdvert");
    Press("GiveUpReward");
    EXPECT_FALSE(ads->IsShowing());
    // Longer than the whole 15 seconds, so a countdown still running behind the closed card would
    // pay out here.
    StepSeconds(20);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(closedEarly, 1);
}

// A video left behind earns nothing: only time with the card in front of the player counts.
TEST_F(HouseAdsTest, AVideoCountsDownOnlyWhileTheProgramIsInFront) {
    struct Away {
        const char* name;
        std::function<void(engine::Engine&, bool)> leave;  // true: away, false: back
    };
    const Away aways[] = {
        {"paused (minimised)", [](engine::Engine& e, bool away) { e.NotifyPause(away); }},
        {"out of focus", [](engine::Engine& e, bool away) { e.NotifyFocus(!away); }},
    };
    Start();
    StepSeconds(0.5f);
    for (const Away& away : aways) {
        ads->ShowRewardedVideo();
        ASSERT_EQ(Card().Kind(), AdKind::RewardedVideo) << away.name;
        // Two of the 15 seconds are watched, so 13 must remain however long the player is away.
        // The 30 seconds away would be enough to finish the video if they counted.
        StepSeconds(2);
        away.leave(*engine, true);
        StepSeconds(30);
        EXPECT_FALSE(Card().Earned()) << away.name;
        EXPECT_NEAR(Card().Remaining(), 13, 0.05f) << away.name;
        away.leave(*engine, false);
        StepSeconds(13.1f);
        EXPECT_TRUE(Card().Earned()) << away.name;
        Press("CloseAdvert");
        // Gives the completion time to be raised and the slot time to load again, as the next
        // round shows another video from the same adapter.
        StepSeconds(1);
    }
    EXPECT_EQ(completed, 2);
}

// --- interstitials, input and music -----------------------------------------------------------

TEST_F(HouseAdsTest, AnInterstitialCanBeClosedOnlyAfterItsDelay) {
    Start();
    StepSeconds(0.5f);
    ads->ShowInterstitial();
    ASSERT_TRUE(ads->IsShowing());
    // The wait is shown in whole seconds: 3 at first, 2 after one second.
    EXPECT_EQ(Card().parts.closeWait->text, "3");
    StepSeconds(1);
    EXPECT_FALSE(Card().CanClose());
    EXPECT_FALSE(Card().parts.close->gameObject->ActiveSelf());
    EXPECT_EQ(Card().parts.closeWait->text, "2");
    engine::Input::State().backPressed = false;
    headless->QueueBack();
    Step();
    EXPECT_TRUE(ads->IsShowing());  // the back key cannot close it either
    // Brings the time on screen to a little over 3.1 seconds, past the three-second wait.
    StepSeconds(2.1f);
    EXPECT_TRUE(Card().CanClose());
    Press("CloseAdvert");
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_THAT(AdShown(), ::testing::IsEmpty());  // the front reports interstitials
    // Neither reward event belongs to an interstitial, so the sum must stay zero.
    EXPECT_EQ(completed + closedEarly, 0);
}

TEST_F(HouseAdsTest, TheGameBeneathAFullScreenAdvertTakesNoInputAndItsMusicIsTurnedDown) {
    Start();
    StepSeconds(0.5f);
    // Read before the card opens. The lowered volume is expected as a share of it, and the same
    // value must return after closing.
    const float music = MusicChannel();
    ads->ShowInterstitial();
    EXPECT_FLOAT_EQ(MusicChannel(), music * ads->settings.musicVolumeWhileShowing);
    // A word the level accepts, so a trace that finds nothing can only have been blocked by the
    // card.
    const std::string word = Game().myAnswersList.front();
    Trace(word);
    headless->QueueBack();
    Step();
    EXPECT_TRUE(Game().myFoundAnswersList.empty());
    EXPECT_TRUE(shared::AppController::canMakeLine);  // the back key did not open the pause dialogue
    StepSeconds(3);
    Press("CloseAdvert");
    Step();
    EXPECT_FLOAT_EQ(MusicChannel(), music);
    // The same trace again without the card: now it counts, which shows that the first one was a
    // real answer.
    Trace(word);
    EXPECT_EQ(Game().myFoundAnswersList, std::vector<std::string>{word});
}

TEST_F(HouseAdsTest, ComingBackAfterAWhileShowsTheAppOpenAdvert) {
    // The clock stands still unless the test moves it, so the time away is exact.
    engine::LocalClock::SetFixed(*engine::LocalClock::Parse("2026-03-07T10:00:00"));
    Start();
    StepSeconds(0.5f);
    engine->NotifyPause(true);
    engine::LocalClock::Advance(5);
    engine->NotifyPause(false);
    EXPECT_FALSE(ads->IsShowing());  // a moment away is no visit
    engine->NotifyPause(true);
    // Exactly the set time away is already enough; the five seconds before were not.
    engine::LocalClock::Advance(ads->settings.appOpenAwaySeconds);
    engine->NotifyPause(false);
    ASSERT_TRUE(ads->IsShowing());
    EXPECT_EQ(Card().Kind(), AdKind::AppOpen);
    // This kind has no wait and can be closed as soon as it appears.
    EXPECT_TRUE(Card().CanClose());
    EXPECT_EQ(AdShown(), std::vector<std::string>{"AppOpen"});
    Press("CloseAdvert");
    EXPECT_FALSE(ads->IsShowing());
    engine::LocalClock::UseSystem();
}

// --- the adverts' scenes -----------------------------------------------------------------------

struct LayerPose {
    glm::vec2 at;
    float degrees, scale;
    bool operator==(const LayerPose&) const = default;
};

// Notes each layer's place, its turn about z and its x scale. Comparing two such lists with exact
// equality shows whether any layer moved in between.
std::vector<LayerPose> Poses(const platform::AdScene& scene) {
    std::vector<LayerPose> poses;
    for (const platform::AdLayerMotion& m : scene.layers)
        poses.push_back({m.layer->AnchoredPosition(), m.layer->transform().LocalEulerZ(),
                         m.layer->transform().localScale.x});
    return poses;
}

// Null when the card has no scene for that advert. The pointer leads into the card's own parts and
// owns nothing.
const platform::AdScene* SceneOf(const platform::HouseAdCard& card, const std::string& id) {
    for (const platform::AdScene& scene : card.parts.scenes)
        if (scene.advertId == id) return &scene;
    return nullptr;
}

TEST_F(HouseAdsTest, EachAdvertPlaysItsOwnMovingSceneInPlaceOfItsPicture) {
    Start();
    for (const platform::HouseAd& ad : ads->catalogue.Adverts()) {
        // Goes straight to the card, past slots and fill chances, so that each advert of the
        // catalogue has its turn.
        ads->card->Show(AdKind::Interstitial, ad, 3);
        const platform::AdScene* scene = SceneOf(Card(), ad.id);
        ASSERT_TRUE(scene) << ad.id;
        EXPECT_TRUE(scene->root->ActiveInHierarchy()) << ad.id;
        EXPECT_FALSE(Card().parts.picture->gameObject->ActiveSelf()) << ad.id;
        // Exactly one scene may be on: the comparison is true for the advert's own scene and false
        // for the others.
        for (const platform::AdScene& other : Card().parts.scenes)
            EXPECT_EQ(other.root->ActiveSelf(), &other == scene) << ad.id << " beside " << other.advertId;
        const auto start = Poses(*scene);
        StepSeconds(0.4f);
        // One changed value in one layer is enough to count as movement.
        EXPECT_NE(Poses(*scene), start) << ad.id << " stands still";
        ads->card->CloseEarly();
        Step();
    }
}

TEST_F(HouseAdsTest, UnderReducedMotionAnAdvertsSceneStandsAtRest) {
    Start();
    // Holds the setting for the length of the test and puts it back even when an assertion ends
    // the test early.
    struct Still {
        Still() { engine::MotionSettings::SetReduced(true); }
        ~Still() { engine::MotionSettings::SetReduced(false); }
    } still;
    for (const platform::HouseAd& ad : ads->catalogue.Adverts()) {
        ads->card->Show(AdKind::RewardedVideo, ad, 15);
        StepSeconds(0.7f);
        for (const platform::AdLayerMotion& m : SceneOf(Card(), ad.id)->layers) {
            // The scene has run for 0.7 seconds by now, so a layer that ignored the setting would
            // have left its home position.
            EXPECT_EQ(m.layer->AnchoredPosition(), m.home) << ad.id;
            EXPECT_FLOAT_EQ(m.layer->transform().LocalEulerZ(), 0) << ad.id;
            EXPECT_FLOAT_EQ(m.layer->transform().localScale.x, 1) << ad.id;
        }
        EXPECT_FLOAT_EQ(Card().parts.pictureFrame->localScale.x, 1) << ad.id;  // nor does the video breathe
        ads->card->CloseEarly();
        Step();
    }
}

// --- frequency caps ---------------------------------------------------------------------------

namespace Keys = MyFunctions::PrefsKeys;

class HouseAdsCaps : public HouseAdsTest {
protected:
    // An install that has played seconds in front (in earlier runs) and completed levels of chapter 1.
    void Played(float seconds, int levels) {
        // Written to the store, where the adapter finds it when it starts; so this comes before
        // StartCapped().
        engine::PlayerPrefs::SetFloat(Keys::AdsPlaySeconds, seconds);
        // Levels count from 1, so 0 marks none.
        for (int level = 1; level <= levels; ++level)
            engine::PlayerPrefs::SetInt(Keys::LevelPlayedKey(1, level), 1);
    }
    void StartCapped() {
        Open(1, 1);
        ads = InstallCappedHouseAds();
        // Lets the slots fill first. A refusal after this comes from a cap and not from an advert
        // that has not loaded, but the half second also counts as play time.
        StepSeconds(0.5f);
    }
    // The asker's view: true when its ask put a card on screen (closed again at once).
    bool Shows(AdKind kind) {
        // Any kind other than app-open asks for an interstitial.
        kind == AdKind::AppOpen ? ads->ShowAppOpen() : ads->ShowInterstitial();
        const bool shown = ads->IsShowing();
        // Closing at once does not undo the showing: the interval to the next unasked advert still
        // runs from it.
        if (shown) ads->card->CloseEarly();
        Step();
        return shown;
    }
};

struct QuietStartCase {
    const char* name;
    AdKind kind;
    float playedSeconds;
    int completedLevels;
    bool shows;
};

// Joins the caps fixture with a parameter, as the framework's ready-made parameter fixture would
// leave out the play scene.
class QuietStart : public HouseAdsCaps, public ::testing::WithParamInterface<QuietStartCase> {};

TEST_P(QuietStart, HoldsBackUnaskedAdvertsUntilTenMinutesOfPlayAndFiveCompletedLevels) {
    const QuietStartCase& c = GetParam();
    Played(c.playedSeconds, c.completedLevels);
    StartCapped();
    if (c.kind == AdKind::Interstitial) {
        // The availability answer must agree with the ask itself, so a caller is not promised an
        // advert that is then refused.
        EXPECT_EQ(ads->HasInterstitialAvailable(), c.shows);
    }
    EXPECT_EQ(Shows(c.kind), c.shows);
    if (!c.shows) {
        // A cap refuses the ask but does not use up the loaded advert, which stays in its slot.
        EXPECT_TRUE(ads->Slot(c.kind, AdTier::High).IsLoaded()) << "the refused advert stays ready";
    }
}

// Each limit is tried with the other one met: 600 seconds with four levels, and 540 seconds with
// five. The stored 599.6 passes because the half second in StartCapped() brings it to 600.1. A
// stored value that is not a number, or is infinite, must not open the gate.
INSTANTIATE_TEST_SUITE_P(
    Installs, QuietStart,
    ::testing::Values(QuietStartCase{"Fresh", AdKind::Interstitial, 0, 0, false},
                      QuietStartCase{"FreshAppOpen", AdKind::AppOpen, 0, 0, false},
                      QuietStartCase{"TenMinutesButFourLevels", AdKind::Interstitial, 600, 4, false},
                      QuietStartCase{"FiveLevelsInNineMinutes", AdKind::AppOpen, 540, 5, false},
                      QuietStartCase{"TenMinutesAndFiveLevels", AdKind::Interstitial, 599.6f, 5, true},
                      QuietStartCase{"TenMinutesAndFiveLevelsAppOpen", AdKind::AppOpen, 600, 5, true},
                      // A damaged store's count is a fresh install's.
                      QuietStartCase{"NotANumberStored", AdKind::Interstitial, std::nanf(""), 5, false},
                      QuietStartCase{"InfinityStored", AdKind::Interstitial, HUGE_VALF, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The play time is the adapter's own count, in front only, kept in the store across runs.
TEST_F(HouseAdsCaps, ThePlayTimeCountsOnlyInFrontAndIsKeptAcrossRuns) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "lexo-ads-play-time";
    // A folder left by an earlier run would bring its play time along and spoil the sums below.
    std::filesystem::remove_all(data);
    // Both runs use this folder, so the second finds the store that the first one wrote.
    NewRun(data);
    // The five levels are there from the start, so only the play time can hold an advert back.
    Played(0, 5);
    StartCapped();
    StepSeconds(300);
    engine->NotifyPause(true);
    StepSeconds(400);  // minimised: not play
    engine->NotifyPause(false);
    EXPECT_FALSE(Shows(AdKind::Interstitial));
    // Half a second in StartCapped() and 300 of play; the 400 minimised seconds are missing from
    // it.
    EXPECT_NEAR(ads->playTime.Seconds(), 300.5, 0.1);
    // Ends the first run in the regular way, before the second reads the store.
    engine->NotifyQuit();
    NewRun(data);
    StartCapped();
    // The 300.5 seconds of the first run and another half second of start-up.
    EXPECT_NEAR(ads->playTime.Seconds(), 301, 0.1);
    // Reaches about 599 seconds, just under the ten minutes; the one second after the refusal
    // crosses them.
    StepSeconds(298);
    EXPECT_FALSE(Shows(AdKind::Interstitial));
    StepSeconds(1);
    EXPECT_TRUE(Shows(AdKind::Interstitial));
    // Past the quiet start the count stops, and with it the store's writes.
    const float counted = engine::PlayerPrefs::GetFloat(ads->playTime.key);
    StepSeconds(5);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat(ads->playTime.key), counted);
    // The engine goes before its folder, so nothing can write to the store while it is being
    // removed.
    engine.reset();
    std::filesystem::remove_all(data);
}

// The seconds in apart lie between the end of the first showing and the second ask.
struct IntervalCase {
    AdKind first, second;
    float apart;
    bool secondShows;
};

class Interval : public HouseAdsCaps, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(Interval, KeepsTwoUnaskedFullScreenAdvertsApart) {
    // Exactly enough to be past the quiet start, so only the interval can refuse the second
    // advert.
    Played(600, 5);
    StartCapped();
    ASSERT_TRUE(Shows(GetParam().first));
    StepSeconds(GetParam().apart);
    EXPECT_EQ(Shows(GetParam().second), GetParam().secondShows);
}

// The interval is 120 seconds: 60 and 119 are refused, 121 is shown. The mixed pairs show that
// interstitials and app-open adverts share one interval.
INSTANTIATE_TEST_SUITE_P(
    Asks, Interval,
    ::testing::Values(IntervalCase{AdKind::Interstitial, AdKind::Interstitial, 60, false},
                      IntervalCase{AdKind::Interstitial, AdKind::Interstitial, 121, true},
                      IntervalCase{AdKind::Interstitial, AdKind::AppOpen, 60, false},
                      IntervalCase{AdKind::AppOpen, AdKind::Interstitial, 119, false},
                      IntervalCase{AdKind::AppOpen, AdKind::Interstitial, 121, true}));

TEST_F(HouseAdsCaps, AChosenVideoShowsInAFreshInstall) {
    StartCapped();
    // Shows that the quiet start is in force, so the video below appears in spite of it.
    EXPECT_FALSE(Shows(AdKind::Interstitial));
    ads->ShowRewardedVideo();
    ASSERT_TRUE(ads->IsShowing());
    EXPECT_EQ(Card().Kind(), AdKind::RewardedVideo);
}

TEST_F(HouseAdsCaps, AChosenVideoShowsWithinTheIntervalAndStartsNone) {
    Played(600, 5);
    StartCapped();
    ads->ShowRewardedVideo();
    ASSERT_TRUE(ads->IsShowing());
    ads->card->Finish();
    // Lets the finished video close before the next ask.
    Step(2);
    ASSERT_TRUE(Shows(AdKind::Interstitial));  // a video just before does not count
    ads->ShowRewardedVideo();                  // nor is it refused just after one
    ASSERT_TRUE(ads->IsShowing());
    ads->card->Finish();
    // With the set 120 seconds this is 110 after the interstitial, still too soon. The 11 seconds
    // that follow make it 121.
    StepSeconds(ads->settings.caps.intervalSeconds - 10);
    EXPECT_FALSE(Shows(AdKind::Interstitial));  // the interval runs from the interstitial, not the video
    StepSeconds(11);
    EXPECT_TRUE(Shows(AdKind::Interstitial));
}

TEST_F(HouseAdsCaps, EachCapIsLoggedOnceAsANoFill) {
    engine::Debug::BeginCapture();
    // Both limits are missed, by ten seconds and by one level, so the two reasons can be reached
    // one after the other.
    Played(590, 4);
    StartCapped();
    // Each call empties the capture, so a later list holds only the refusals since the one before.
    auto noFills = [] {
        std::vector<std::string> lines;
        for (const std::string& line : engine::Debug::TakeCaptured())
            if (line.find("House ads: no fill") != std::string::npos) lines.push_back(line);
        return lines;
    };
    // Clears away whatever was logged while the adapter started and loaded.
    noFills();
    for (int i = 0; i < 3; ++i) Shows(AdKind::Interstitial);
    // A fourth ask, of another kind, adds no line: a cap is logged once and not once for each
    // kind.
    Shows(AdKind::AppOpen);
    EXPECT_THAT(noFills(),
                ::testing::ElementsAre("House ads: no fill for the Interstitial: none in a new install's "
                                       "first 10 minutes of play"));
    // 590.5 and 11 seconds pass the ten minutes, so the missing level becomes the reason.
    StepSeconds(11);
    for (int i = 0; i < 3; ++i) Shows(AdKind::Interstitial);
    EXPECT_THAT(noFills(),
                ::testing::ElementsAre("House ads: no fill for the Interstitial: none before a new "
                                       "install's 5 completed levels"));
    // The fifth completed level lies in chapter 2, so levels count across chapters.
    engine::PlayerPrefs::SetInt(Keys::LevelPlayedKey(2, 3), 1);
    // This showing starts the interval, which then refuses the two asks after it with one line
    // between them.
    ASSERT_TRUE(Shows(AdKind::Interstitial));
    Shows(AdKind::Interstitial);
    Shows(AdKind::AppOpen);
    EXPECT_THAT(noFills(),
                ::testing::ElementsAre("House ads: no fill for the Interstitial: none within 120 s of the "
                                       "last full-screen advert"));
    engine::Debug::EndCapture();
}

// --- the device validity test -----------------------------------------------------------------

struct DeviceCase {
    const char* os;
    int memory;
    bool valid;
};

// The device overrides are cleared by the destructor of HouseAdsTest, so a case leaves nothing
// behind for the next.
class DeviceValidity : public HouseAdsTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceValidity, DecidesWhetherTheAdapterLoadsAnything) {
    engine::Application::SetOperatingSystem(GetParam().os);
    engine::Application::SetSystemMemorySize(GetParam().memory);
    EXPECT_EQ(platform::AdvertisingAdapter::IsValidSDK(), GetParam().valid);
    Start();
    // Time enough to load, so on a refused device empty slots mean that nothing was asked for.
    StepSeconds(1);
    EXPECT_EQ(ads->IsVideoAvailable(), GetParam().valid);
    EXPECT_EQ(ads->HasInterstitialAvailable(), GetParam().valid);
    ads->ShowRewardedVideo();
    EXPECT_EQ(ads->IsShowing(), GetParam().valid);
    // A refused device still answers a request for a video, with the no-video event, so the caller
    // is not left waiting.
    EXPECT_EQ(noVideo, GetParam().valid ? 0 : 1);
}

// Only Android 8.1.0 with less than 1024 of memory is refused; 1023 and 1024 mark the edge. The
// same low memory passes on 8.1.1, on 9 and on Linux.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceValidity,
    ::testing::Values(DeviceCase{"Android OS 8.1.0 / API-27 (OPM1.171019.011)", 1023, false},
                      DeviceCase{"Android OS 8.1.0 / API-27 (OPM1.171019.011)", 1024, true},
                      DeviceCase{"Android OS 8.1.1 / API-27", 512, true}, DeviceCase{"Android OS 9 / API-28", 512, true},
                      DeviceCase{"Linux 6.1.0 x86_64", 512, true}));

// --- banners ----------------------------------------------------------------------------------

TEST_F(HouseAdsTest, ATopBannerThatLoadsDuringPlayWaitsForTheSceneToShowIt) {
    Open(1, 1);
    ads = InstallHouseAds();
    platform::Banner* top = ads->Banners.front().banner;
    // The base type lacks what is checked here, so the banner is cast to the house-ads type.
    auto* bottom = static_cast<platform::HouseBanner*>(ads->Banners[1].banner);
    ASSERT_EQ(ads->Banners[1].BannerPosition, BannerPos::Bottom);
    top->ShowBanner();  // asked before it loaded, while the level is being played
    bottom->ShowBanner();
    StepSeconds(0.5f);
    auto* house = static_cast<platform::HouseBanner*>(top);
    EXPECT_TRUE(house->load.IsLoaded());
    EXPECT_FALSE(house->IsShown());
    EXPECT_TRUE(bottom->IsShown());  // only banners along the top wait
    Press("PauseButton");
    // Longer than the three-second wait, so the interstitial's close button is there to press.
    StepSeconds(4);
    Press("CloseAdvert");  // the pause dialogue's interstitial
    EXPECT_TRUE(house->IsShown());  // a dialogue opening shows it
}

TEST_F(HouseAdsTest, OutsidePlayATopBannerAskedForBeforeItLoadedShowsOnceLoaded) {
    Open(1, 1);
    // Switched off before the adapter is installed, so the banner's load and the ask both fall
    // outside play.
    play::GameController::isGameplay = false;
    ads = InstallHouseAds();
    ads->Banners.front().banner->ShowBanner();
    auto* top = static_cast<platform::HouseBanner*>(ads->Banners.front().banner);
    EXPECT_FALSE(top->IsShown());
    StepSeconds(0.5f);
    EXPECT_TRUE(top->IsShown());
    // Destroying is final: a later ask to show the banner is ignored, though its advert had
    // loaded.
    top->DestoryBanner();
    top->ShowBanner();
    Step();
    EXPECT_FALSE(top->IsShown());
    EXPECT_TRUE(top->IsDestroyed());
}

TEST_F(HouseAdsTest, BannersStayShownAcrossSceneChanges) {
    Start();
    StepSeconds(0.5f);
    services::AdsManager::Instance()->ShowSingleBanner(BannerPos::Bottom);
    auto* bottom = static_cast<platform::HouseBanner*>(ads->Banners[1].banner);
    ASSERT_TRUE(bottom->IsShown());
    engine->scenes.LoadScene("GamePlay");
    Step(3);
    // Compared first, because the banner pointer below belongs to this adapter and is good only
    // while the adapter survives the scene change.
    EXPECT_EQ(platform::AdvertisingAdapter::Instance(), ads);
    EXPECT_TRUE(bottom->IsShown());
}

// --- the catalogue ----------------------------------------------------------------------------

struct CatalogueCase {
    const char* name;
    const char* adverts;
    const char* error;
};

class CatalogueErrors : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueErrors, AreNamedClearly) {
    std::string error;
    const auto adverts = nlohmann::json::parse(GetParam().adverts);
    EXPECT_FALSE(platform::HouseAdCatalogue::Read(adverts, error));
    EXPECT_THAT(error, ::testing::HasSubstr(GetParam().error));
}

// One complete advert without kinds, so that only what extra adds is at fault. The pieces are
// joined as neighbouring string literals, so extra must be a literal that begins with its own
// comma.
#define LEXO_AD(extra) \
    R"({"id":"a","title":"A","text":"t","action":"Play","picture":"tile_tide","color":"#112233")" extra "}"
#define LEXO_ALL_KINDS \
    R"(,"kinds":["Interstitial","Banner","BigBanner","RewardedVideo","RewardedInterstitial","AppOpen"])"

// The first advert is sound in itself but serves interstitials alone, so the fault lies in the
// list as a whole: no entry is left for banners.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueErrors,
    ::testing::Values(CatalogueCase{"NotAList", R"({"id":"a"})", "\"adverts\" must be an array"},
                      CatalogueCase{"AKindNobodyFills", "[" LEXO_AD(R"(,"kinds":["Interstitial"])") "]",
                                    "no advert can fill the kind Banner"},
                      CatalogueCase{"AnUnknownKind", "[" LEXO_AD(R"(,"kinds":["Popup"])") "]", "unknown kind \"Popup\""},
                      CatalogueCase{"APictureOutsideTheFolder",
                                    R"([{"id":"a","title":"A","text":"t","action":"Play","picture":"../x","color":"#112233"}])",
                                    "\"picture\" must name an SVG file of assets/ads"},
                      CatalogueCase{"ABadColour",
                                    R"([{"id":"a","title":"A","text":"t","action":"Play","picture":"x","color":"red"}])",
                                    "\"color\" must be #RRGGBB"},
                      CatalogueCase{"NoTitle", R"([{"id":"a","text":"t","action":"Play","picture":"x","color":"#112233"}])",
                                    "needs an \"id\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HouseAdsCatalogue, TheShippedOneFillsEveryKindWithPicturesThatExist) {
    platform::HouseAdsSettings settings;
    std::string error;
    // The one file fills the settings too, so the banner count and the fill chance checked below
    // come from it.
    const auto catalogue = platform::HouseAdCatalogue::Load(scenes::HouseAdsContent::CatalogueFile(), settings, error);
    ASSERT_TRUE(catalogue) << error;
    for (const platform::HouseAd& ad : catalogue->Adverts())
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(LEXO_ASSETS_DIR) / (ad.picture + ".svg"))) << ad.id;
    EXPECT_EQ(settings.banners.size(), 6u);
    EXPECT_FLOAT_EQ(settings.Rule(AdKind::Interstitial, AdTier::High).fillChance, 0.5f);
}

TEST(HouseAdsSettings, ABadFieldIsNamedAndChangesNothing) {
    platform::HouseAdsSettings settings;
    std::string error;
    // The retry time is valid and stands before the unknown tier, so a reader that stored fields
    // as it went would already have changed it.
    EXPECT_FALSE(settings.Read(nlohmann::json::parse(R"({"retrySeconds":1,"loading":{"Interstitial":{"Top":{}}}})"),
                               error));
    EXPECT_THAT(error, ::testing::HasSubstr("unknown tier \"Top\""));
    // Compared with fresh settings: one bad field makes the whole reading count for nothing, the
    // good fields included.
    EXPECT_FLOAT_EQ(settings.retrySeconds, platform::HouseAdsSettings{}.retrySeconds);
    EXPECT_FALSE(settings.Read(nlohmann::json::parse(R"({"banners":[{"position":"Middle"}]})"), error));
    EXPECT_THAT(error, ::testing::HasSubstr("\"position\""));
    // A fill chance of 2 has the right type but lies outside 0 to 1, so the range is checked as
    // well as the type.
    EXPECT_FALSE(settings.Read(nlohmann::json::parse(R"({"loading":{"Banner":{"High":{"fill":2}}}})"), error));
    EXPECT_THAT(error, ::testing::HasSubstr("\"fill\" must be a number from 0 to 1"));
    EXPECT_FALSE(settings.Read(nlohmann::json::parse(R"({"caps":{"quietLevels":2.5}})"), error));
    EXPECT_THAT(error, ::testing::HasSubstr("\"quietLevels\" must be a whole number from 0 to 1250"));
    EXPECT_FALSE(settings.Read(nlohmann::json::parse(R"({"caps":[600]})"), error));
    EXPECT_THAT(error, ::testing::HasSubstr("\"caps\" must be an object"));
    // Neither the 2.5 nor the list in place of an object touched the caps.
    EXPECT_EQ(settings.caps.quietLevels, platform::FullScreenCaps{}.quietLevels);
}

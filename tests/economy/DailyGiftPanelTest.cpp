// The daily gift panel: the free spin that opening the reward grants, crediting the prize, the
// extra spin for a video, and closing.
#include "economy/DailyGiftSlotScript.h"
#include "economy/SpinWheel.h"
#include "economy/TimerScript.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "shared/MyPrefsValues.h"
#include "support/EngineFixture.h"
#include "support/RewardFixture.h"

using economy::CasinoSlotController;
using economy::SpinWheel;
using economy::TimerScript;

// Drives the daily gift panel inside the menu scene as a player would, pressing buttons by name
// and stepping frames, then reads the stored preferences, the coin balance and the panel's own
// objects. The panel tests begin with OpenTheReward, which empties the event list, so a later
// TakeEvents shows just what the test itself caused. Tests that need a prize go on with
// SpinAndWaitForThePrize, which returns once the prize is credited. The turning wheel, the running
// countdown and the pending extra spin are statics of three classes, so they outlive the scene and
// a simulated restart must reset them. The parameterized suite at the end sends the back key at
// chosen moments of a free or an extra spin.
class DailyGiftPanel : public RewardFixture {
protected:
    // A failed ASSERT_TRUE returns from this helper only; the calling test is marked failed but
    // its body runs on.
    void OpenTheReward() {
        OpenMenu();
        ASSERT_TRUE(Press("RewardButton"));
        Step(20);
        TakeEvents();
    }
    void SpinAndWaitForThePrize() {
        ASSERT_TRUE(Press("SpinButton"));
        // The two waits add up to 5.15 s, so 5.3 leaves 0.15 s of slack, 9 frames at 60 a second.
        StepSeconds(5.3f);  // 2.9 s of turning, 2.25 s to the prize
    }
    // The wheel is looked up on each call and dereferenced unchecked, so the menu scene must be
    // loaded first.
    SpinWheel& Wheel() const { return *engine::GameObject::Find("LuckyWheel")->GetComponent<SpinWheel>(); }
    bool DialogueOpen() const { return Shown("DialogueCanvas/DailyRewardDialogue"); }
    bool SpinOffered() const { return Panel()->spinBttn->ActiveSelf(); }
    bool ExtraSpinOffered() const { return Panel()->extraSpinBttn->ActiveSelf(); }
};

TEST_F(DailyGiftPanel, OpeningTheRewardGrantsTheFreeSpin) {
    OpenTheReward();
    EXPECT_EQ(Pref("CanSpin"), 1);
    EXPECT_TRUE(SpinOffered());
    EXPECT_FALSE(ExtraSpinOffered());
}

TEST_F(DailyGiftPanel, ActivatedAnyOtherWayWithoutTheFreeSpinItOffersOnlyTheExtraSpin) {
    OpenTheReward();
    Panel()->CloseBttn();
    // Closing without a spin leaves CanSpin at 1, so it is cleared by hand to get a panel with no
    // free spin.
    MyFunctions::MyPrefsValues::SetCanSpin(0);
    // The dialogue is activated directly because opening it with RewardButton grants the free
    // spin, which would hide this case.
    engine::GameObject::Find("DialogueCanvas")->transform.Find("DailyRewardDialogue")->gameObject->SetActive(true);
    Step();
    EXPECT_FALSE(SpinOffered());
    EXPECT_TRUE(ExtraSpinOffered());
}

TEST_F(DailyGiftPanel, TheFreeSpinIsSpentWhenTheWheelStartsNotWhenThePrizeIsCredited) {
    OpenTheReward();
    ASSERT_TRUE(Press("SpinButton"));
    // No Step follows the press: the spin must be spent and the wheel marked as turning by the
    // time Press returns.
    EXPECT_EQ(Pref("CanSpin"), 0);
    EXPECT_TRUE(SpinWheel::spinning);
    EXPECT_FALSE(SpinOffered());
    EXPECT_FALSE(ExtraSpinOffered());
    EXPECT_FALSE(Panel()->closeButton->ActiveSelf());
    EXPECT_TRUE(Panel()->glowAniamtor->GetBool("Spinning"));
}

TEST_F(DailyGiftPanel, AHundredOnTwoHundredAndFiftyShowsThreeHundredAndFiftyOnBothLabels) {
    MyFunctions::MyPrefsValues::SetCoins(250);
    OpenTheReward();
    // All eight segments hold 100, so the random draw cannot change the result: 250 + 100 = 350.
    Wheel().prize.assign(8, 100);
    engine::Text playLabel;
    // The panel now points at a label on this test's stack, so the pointer is set back to null
    // before the test ends.
    Panel()->coinTextGameplay = &playLabel;
    SpinAndWaitForThePrize();
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(Panel()->coinText->text, "350");
    EXPECT_EQ(playLabel.text, "350");
    EXPECT_EQ(Panel()->prizeText->text, "+100");
    EXPECT_TRUE(Panel()->coinsParticles->ActiveSelf());
    EXPECT_TRUE(Panel()->closeButton->ActiveSelf());
    EXPECT_TRUE(ExtraSpinOffered());
    EXPECT_FALSE(Panel()->glowAniamtor->GetBool("Spinning"));
    Panel()->coinTextGameplay = nullptr;
    // Two more seconds of frames; a second credit would bring the balance to 450.
    Step(120);
    EXPECT_EQ(Coins(), 350);  // once per spin
}

TEST_F(DailyGiftPanel, ClosingIsRefusedWhileTheWheelTurns) {
    OpenTheReward();
    ASSERT_TRUE(Press("SpinButton"));
    Step(30);
    Panel()->CloseBttn();
    EXPECT_TRUE(DialogueOpen());
    // A refused close sends no "DailySpinPage/Closed", so the press on the spin button is the one
    // event.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"DailySpinPage/SpinButton"});
}

TEST_F(DailyGiftPanel, QuittingDuringTheFreeSpinCreditsNothingAndTheNextOpeningOffersItAgain) {
    const int before = Coins();
    OpenTheReward();
    ASSERT_TRUE(Press("SpinButton"));
    Step(30);
    engine->NotifyQuit();
    EXPECT_EQ(Coins(), before);
    // An unfinished spin must leave neither a first reward on record nor a running countdown, so
    // that the next opening can grant the spin again.
    EXPECT_NE(Pref("IsFirstTimeGame"), 1);
    EXPECT_FALSE(TimerScript::isTimerOn);
    // A new run: the statics start again, the store keeps "CanSpin" 0.
    engine->world.DestroyAll(true);
    TimerScript::ResetStaticsToProgramStart();
    CasinoSlotController::ResetStaticsToProgramStart();
    SpinWheel::ResetStaticsToProgramStart();
    // The stored 0 shows that the 1 expected below is granted by the new opening and not left over
    // from the first run.
    EXPECT_EQ(Pref("CanSpin"), 0);
    OpenTheReward();
    EXPECT_EQ(Pref("CanSpin"), 1);
    EXPECT_TRUE(SpinOffered());
}

TEST_F(DailyGiftPanel, ClosedWithoutSpinningItKeepsTheFreeSpinAndTheTimerWaits) {
    OpenTheReward();
    ASSERT_TRUE(Press("CloseButton"));
    Step();
    EXPECT_FALSE(DialogueOpen());
    EXPECT_EQ(Pref("CanSpin"), 1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"DailySpinPage/Closed"});
    // The countdown starts on a close that follows a spin; here no spin was taken, so there is no
    // new period to count.
    EXPECT_FALSE(TimerScript::isTimerOn);
    EXPECT_NE(Pref("IsFirstTimeGame"), 1);
}

TEST_F(DailyGiftPanel, ClosingAfterASpinStartsTheNextPeriod) {
    OpenTheReward();
    SpinAndWaitForThePrize();
    // The first reward is recorded with the prize, before the panel is closed.
    EXPECT_EQ(Pref("IsFirstTimeGame"), 1);
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_FALSE(DialogueOpen());
    EXPECT_TRUE(TimerScript::isTimerOn);
    Step();
    EXPECT_EQ(TimerLabel(), "24 : 00 : 0");
    Step(60);
    EXPECT_EQ(TimerLabel(), "23 : 59 : 59");
    EXPECT_FALSE(Attention());
}

TEST_F(DailyGiftPanel, AnExtraSpinVideoStartsTheTimerAndOffersTheSpinAgain) {
    OpenTheReward();
    SpinAndWaitForThePrize();
    // Drops the events of the first spin, so that the list checked below holds just those of the
    // video.
    TakeEvents();
    const int afterFirst = Coins();
    Step(10);
    ASSERT_TRUE(Press("ExtraSpinButton"));
    Step(20);
    ASSERT_TRUE(Press("WatchButton"));
    EXPECT_TRUE(VideoShowing());
    EXPECT_TRUE(CasinoSlotController::isFromCasinoSlot);
    WatchVideo();
    EXPECT_TRUE(SpinOffered());
    EXPECT_FALSE(ExtraSpinOffered());
    EXPECT_FALSE(Panel()->coinsParticles->ActiveSelf());
    EXPECT_TRUE(TimerScript::isTimerOn);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"AdShown/Rewarded", "DailySpinPage/ExtraSpinClaimedOnVideo"}));
    SpinAndWaitForThePrize();
    // The prize is drawn at random, so the test can only ask that the balance grew.
    EXPECT_GT(Coins(), afterFirst);
    adapter->OnRewardedVideoCompleted.Invoke();  // a stray reward grants nothing more
    Step();
    EXPECT_FALSE(SpinOffered());
}

TEST_F(DailyGiftPanel, WithoutANetworkOrAVideoTheExtraSpinShowsItsNotice) {
    OpenTheReward();
    SpinAndWaitForThePrize();
    engine::Application::SetReachabilityOverride(false);
    Panel()->ExtraSpinBttn();
    EXPECT_TRUE(Panel()->noInternetDialogue->ActiveSelf());
    engine::Application::SetReachabilityOverride(true);
    SetVideoFill(false);
    Panel()->ExtraSpinBttn();
    EXPECT_TRUE(Panel()->noVideoDialogue->ActiveSelf());
    EXPECT_FALSE(VideoShowing());
    // The flag must stay down after both refusals, or the next video watched for another reason
    // would also pay an extra spin.
    EXPECT_FALSE(CasinoSlotController::isFromCasinoSlot);
}

class SlotReel : public EngineFixture {};

TEST_F(SlotReel, ScrollsFromFirstToLastPositionEachPassAndRestsAtZeroWhenStopped) {
    auto* reel = engine::GameObject::Create("Reel")->AddComponent<economy::DailyGiftSlotScript>();
    reel->transform().localPosition = {5, 40, 0};
    reel->spin = true;
    Step(30);
    // Half a second at one pass a second gives 1083.5 * 30 / 60 = 541.75; the starting height of
    // 40 plays no part.
    EXPECT_NEAR(reel->transform().localPosition.y, 1083.5f * 30 / 60, 0.5f);
    EXPECT_FLOAT_EQ(reel->transform().localPosition.x, 5);
    reel->duration = 1.5f;  // longer than a second: the reel waits at the end of its pass
    // The pass is now 80 frames old, 1.33 s, which is past the end of the scroll but short of the
    // 1.5 s duration.
    Step(50);
    EXPECT_FLOAT_EQ(reel->transform().localPosition.y, 1083.5f);
    reel->spin = false;
    Step();
    EXPECT_FLOAT_EQ(reel->transform().localPosition.y, 0);
}

TEST_F(DailyGiftPanel, TheBackKeyClosesThePanelInsteadOfLeavingButNotWhileTheWheelTurns) {
    OpenTheReward();
    ASSERT_TRUE(Press("SpinButton"));
    Step(10);
    headless->QueueBack();
    Step();
    EXPECT_TRUE(DialogueOpen());
    EXPECT_FALSE(engine->QuitRequested());
    StepSeconds(5.3f);
    headless->QueueBack();
    Step();
    EXPECT_FALSE(DialogueOpen());
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_TRUE(TimerScript::isTimerOn);  // closed after a spin: the next period runs
    // With the panel closed, the same key now reaches the menu and asks to quit.
    headless->QueueBack();
    Step();
    EXPECT_TRUE(engine->QuitRequested());
}

// The back key during a spin, by when it comes: while the face turns, or some frames after it
// stopped and before the prize is credited 2.25 seconds later.
struct BackKeyCase {
    const char* name;
    bool extraSpin;       // the spin a video earned after a first prize
    int framesAfterStop;  // 0: while the face still turns
};

class BackKeyDuringASpin : public DailyGiftPanel, public ::testing::WithParamInterface<BackKeyCase> {
protected:
    // Call with the reward open. It collects the first prize on the way, so the balance has
    // changed when it returns.
    void EarnAnExtraSpin() {
        SpinAndWaitForThePrize();
        ASSERT_TRUE(Press("ExtraSpinButton"));
        Step(20);
        ASSERT_TRUE(Press("WatchButton"));
        WatchVideo();
        ASSERT_TRUE(SpinOffered());
    }
    void StepUntilTheFaceStops() {
        // The limit of 600 frames, 10 s, keeps a wheel that never stops from hanging the test.
        for (int frame = 0; SpinWheel::spinning && frame < 600; ++frame) Step();
        ASSERT_FALSE(SpinWheel::spinning);
    }
};

TEST_P(BackKeyDuringASpin, WaitsForThePrizeThenClosesWithOneCreditAndOnePeriod) {
    const BackKeyCase& c = GetParam();
    OpenTheReward();
    if (c.extraSpin) EarnAnExtraSpin();
    // Read after the extra spin is earned, so the first prize does not count towards the
    // difference checked below.
    const int before = Coins();
    ASSERT_TRUE(Press("SpinButton"));
    if (c.framesAfterStop == 0) {
        Step(60);
        ASSERT_TRUE(SpinWheel::spinning) << c.name;
    } else {
        StepUntilTheFaceStops();
        // The Step after QueueBack supplies the last frame: for 1 nothing is stepped here, for 120
        // it is 119. Frame 120 is 2 s after the stop, still short of the 135 frames the prize
        // takes.
        Step(c.framesAfterStop - 1);
        ASSERT_EQ(Coins(), before) << c.name << ": the prize is still to come";
    }
    headless->QueueBack();
    Step();
    EXPECT_TRUE(DialogueOpen()) << c.name;
    EXPECT_FALSE(engine->QuitRequested()) << c.name;

    StepSeconds(5.3f);
    const int prize = CasinoSlotController::rewardedCoins;
    EXPECT_EQ(Coins(), before + prize) << c.name;
    EXPECT_TRUE(DialogueOpen()) << c.name;
    headless->QueueBack();
    Step();
    EXPECT_FALSE(DialogueOpen()) << c.name;
    EXPECT_TRUE(TimerScript::isTimerOn) << c.name;
    EXPECT_EQ(Pref("IsZero"), 0) << c.name;
    EXPECT_EQ(Pref("IsFirstTimeGame"), 1) << c.name;

    // 200 frames are 3.3 s, longer than the 2.25 s before a prize, so a late second credit would
    // show.
    Step(200);
    EXPECT_EQ(Coins(), before + prize) << c.name << ": credited once";
    ASSERT_TRUE(Press("RewardButton"));
    Step(20);
    EXPECT_FALSE(DialogueOpen()) << c.name << ": no second free spin in the period";
    EXPECT_TRUE(Shown("DialogueCanvas/OpenEarlyDialogue")) << c.name;
}

// Test names may hold only letters, digits and underscores, so the index names each case and the
// readable text goes into the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Moments, BackKeyDuringASpin,
    ::testing::Values(BackKeyCase{"free spin, face turning", false, 0},
                      BackKeyCase{"free spin, first frame after the face stops", false, 1},
                      BackKeyCase{"free spin, late before the prize", false, 120},
                      BackKeyCase{"extra spin, face turning", true, 0},
                      BackKeyCase{"extra spin, first frame after the face stops", true, 1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

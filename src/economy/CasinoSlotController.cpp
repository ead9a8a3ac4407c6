/*
 * Runs the daily gift panel from button press to credited prize, with most of the work done in
 * Update, which polls class-wide flags. A free spin raises SpinWheel::startSpin; the wheel later
 * writes rewardedCoins and raises showResult, and only then is the prize added to the balance. An
 * extra spin takes a detour: the rewarded video raises spinNow, and Update answers by bringing the
 * spin button back, not by spinning. Closing after a credited spin also restarts the reward timer.
 */
#include "economy/CasinoSlotController.h"

#include <nlohmann/json.hpp>

#include "economy/SpinWheel.h"
#include "economy/TimerScript.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "platform/AdvertisingAdapter.h"
#include "services/AdsManager.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shared/MyPrefsValues.h"
#include "shared/SceneUi.h"

namespace economy {

using MyFunctions::MyPrefsValues;
using shared::AnalyticsCustomFunc;

namespace {
engine::Ref<CasinoSlotController> livePanel;
}  // namespace

CasinoSlotController* CasinoSlotController::instance() { return livePanel.Get(); }

void CasinoSlotController::ResetStaticsToProgramStart() {
    rewardedCoins = 0;
    spinNow = false;
    isFromCasinoSlot = false;
    showResult = false;
}

CasinoSlotController::CasinoSlotController() { BindOperations(); }

void CasinoSlotController::BindOperations() {
    BindMethod("SpinBttn", [this] { SpinBttn(); });
    BindMethod("OpenVidoeAskDialogue", [this] { OpenVidoeAskDialogue(); });
    BindMethod("ExtraSpinBttn", [this] { ExtraSpinBttn(); });
    BindMethod("SkipExtraVideo", [this] { SkipExtraVideo(); });
    BindMethod("CloseBttn", [this] { CloseBttn(); });
}

void CasinoSlotController::Awake() {
    livePanel = this;
    uiController = shared::SceneUi::OfMainCamera();
    stateEntry = engine::StateRegistry::RegisterScoped("CasinoSlotController", [this] { return Snapshot(); });
}

void CasinoSlotController::Start() {
    // The payer only raises spinNow. ExtraSpinBttn has already cleared canSpin and set
    // isFromCasinoSlot, so the next Update takes the extra-spin branch and not the one that starts
    // the wheel.
    services::AdsManager::AddRewardPayer(services::AdsManager::Reward::ExtraSpin, *this, isFromCasinoSlot,
                                         [] { spinNow = true; });
}

void CasinoSlotController::OnDestroy() {
    // A newer panel may have registered itself in Awake already; its reference must survive the
    // old one's destruction.
    if (livePanel.Get() == this) livePanel = {};
}

void CasinoSlotController::OnEnable() {
    hasSpinned = false;
    coinText->text = std::to_string(MyPrefsValues::GetCoins());
    isFromCasinoSlot = false;
    spinNow = false;
    // The stored permission picks which of the two buttons is offered, so the free spin and the
    // video offer are not both shown on opening.
    canSpin = MyPrefsValues::GetCanSpin();
    spinBttn->SetActive(canSpin);
    extraSpinBttn->SetActive(!canSpin);
}

void CasinoSlotController::SpinBttn() {
    glowAniamtor->SetBool("Spinning", true);
    closeButton->SetActive(false);
    AnalyticsCustomFunc::ReportEvent("DailySpinPage", "SpinButton");
    if (uiController) uiController->PlaySound(spinBtn);
    // spinNow stays true after the wheel starts while canSpin drops to false. Were this flag still
    // set, Update's extra-spin branch would run in the same frame and show the button again
    // mid-spin.
    isFromCasinoSlot = false;
    // After an earned extra spin canSpin is still false, and Update needs it together with spinNow
    // to start the wheel.
    canSpin = true;
    spinNow = true;
    extraSpinBttn->SetActive(false);
}

void CasinoSlotController::Update() {
    if (showResult) {
        CoinPop();
        ShowGivenNumber();
        showResult = false;
    }
    if (spinNow && canSpin) {
        if (uiController) uiController->PlaySound(spinWheel);
        // The free spin is used up in the store as the wheel starts, not when the prize lands, so
        // activating the panel again offers the video instead.
        MyPrefsValues::SetCanSpin(0);
        SpinWheel::startSpin = true;
        prizePending = true;
        spinBttn->SetActive(false);
        // Keeps this branch to one run per press, since spinNow is not cleared here.
        canSpin = false;
    }
    if (spinNow && !canSpin && isFromCasinoSlot) {
        spinBttn->SetActive(true);
        extraSpinBttn->SetActive(false);
        AnalyticsCustomFunc::ReportEvent("DailySpinPage", "ExtraSpinClaimedOnVideo");
        coinsParticles->SetActive(false);
        TimerScript::isTimerOn = true;
        // Clearing the flags makes one video yield one button; the wheel then waits for the player
        // to press it.
        spinNow = false;
        canSpin = false;
        isFromCasinoSlot = false;
    }
}

void CasinoSlotController::CoinPop() {
    if (auto* pop = coinText->gameObject->GetComponent<engine::Animator>()) pop->SetTrigger("CoinPopAnim");
}

void CasinoSlotController::ShowGivenNumber() {
    glowAniamtor->SetBool("Spinning", false);
    coinsParticles->SetActive(true);
    TimerScript::dailyGiftStartPoping = true;
    extraSpinBttn->SetActive(true);
    // Credited before the balance is read, so both labels show the new total: 1000 coins and a
    // prize of 250 give "1250", with "+250" in prizeText.
    MyPrefsValues::AddCoins(rewardedCoins);
    const std::string balance = std::to_string(MyPrefsValues::GetCoins());
    coinText->text = balance;
    if (coinTextGameplay) coinTextGameplay->text = balance;
    if (prizeText) prizeText->text = "+" + std::to_string(rewardedCoins);
    canSpin = false;
    closeButton->SetActive(true);
    SpinWheel::spinning = false;
    prizePending = false;
    // Must precede SetHasSpinnedPrefs, which returns without restarting the period unless this
    // panel's hasSpinned is set.
    hasSpinned = true;
    if (TimerScript* timer = TimerScript::instance()) timer->SetHasSpinnedPrefs();
}

void CasinoSlotController::OpenVidoeAskDialogue() { watchVideoDialogue->SetActive(true); }

void CasinoSlotController::ExtraSpinBttn() {
    // Both checks come before any flag changes, so a failed request shows its dialogue and leaves
    // the spin state as it was.
    if (!engine::Application::InternetReachable()) {
        noInternetDialogue->SetActive(true);
        engine::Debug::Log("Error. Check internet connection!");
        return;
    }
    platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    if (!adapter || !adapter->IsVideoAvailable()) {
        noVideoDialogue->SetActive(true);
        return;
    }
    spinNow = false;
    canSpin = false;
    // Set before the video is shown, so the flag is in place whenever the reward arrives.
    isFromCasinoSlot = true;
    adapter->ShowRewardedVideo();
}

void CasinoSlotController::SkipExtraVideo() {}

// Refused while a prize is on its way, the 2.25 s after the face stops included: a panel closed
// then would credit the prize only at its next opening, and the timer would not start meanwhile.
// Checked before the finishing step, which would close the dialogue's container.
void CasinoSlotController::CloseBttn() {
    shared::AppController::canMakeLine = true;
    if (SpinWheel::spinning || prizePending) return;
    // A panel closed without a credited spin leaves the timer as it is.
    if (hasSpinned) AddCoinsRewarded();
    AnalyticsCustomFunc::ReportEvent("DailySpinPage", "Closed");
    dailyGiftPanel->SetActive(false);
}

void CasinoSlotController::OnApplicationQuit() { CloseBttn(); }

void CasinoSlotController::AddCoinsRewarded() {
    coinsParticles->SetActive(false);
    // SetHasSpinnedPrefs has normally zeroed the timer by now; this catches an elapsed time still
    // past the period, for instance when no live timer took that call. The stored and the running
    // value are reset together.
    if (TimerScript::currentTimer > TimerScript::totalTime) {
        MyPrefsValues::SetCurrentTimerArm(0);
        TimerScript::currentTimer = MyPrefsValues::GetCurrentTimerArm();
    }
    TimerScript::isTimerOn = true;
    if (engine::Transform* parent = transform().Parent())
        if (engine::Transform* container = parent->Parent()) container->gameObject->SetActive(false);
}

nlohmann::json CasinoSlotController::Snapshot() const {
    return {{"rewardedCoins", rewardedCoins}, {"spinNow", spinNow},       {"isFromCasinoSlot", isFromCasinoSlot},
            {"showResult", showResult},       {"hasSpinned", hasSpinned}, {"canSpin", canSpin},
            {"prizePending", prizePending},   {"spinning", SpinWheel::spinning}};
}

}  // namespace economy

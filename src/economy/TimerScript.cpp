#include "economy/TimerScript.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "economy/CasinoSlotController.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/AdvertisingAdapter.h"
#include "services/AdsManager.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"

namespace economy {

using MyFunctions::MyPrefsValues;
using engine::PlayerPrefs;
using shared::AnalyticsCustomFunc;
namespace Keys = MyFunctions::PrefsKeys;

namespace {

engine::Ref<TimerScript> liveTimer;

constexpr engine::LocalDateTime kStampEpoch{.year = 2000, .month = 1, .day = 1};

// The whole stamp fits the store's 32-bit integers until 2068.
int DateTimeStamp() {
    return static_cast<int>(engine::LocalClock::SecondsBetween(kStampEpoch, engine::LocalClock::Now()));
}

// Any stored value other than 1 counts as the first-time state; SetHasSpinnedPrefs writes the 1
// that ends it.
bool InFirstTimeState() { return PlayerPrefs::GetInt(Keys::IsFirstTimeGame) != 1; }

}  // namespace

TimerScript* TimerScript::instance() { return liveTimer.Get(); }

void TimerScript::ResetStaticsToProgramStart() {
    totalTime = 86400;
    currentTimer = 0;
    isTimerOn = false;
    OpenDailyReward = false;
    isFromMainMenu = false;
    dailyGiftStartPoping = false;
}

TimerScript::TimerScript() { BindOperations(); }

// OpenRewardQuest invokes SetHasSpinnedPrefs by its string, so a renamed method must keep its
// bound name or have its callers changed too.
void TimerScript::BindOperations() {
    BindMethod("OpenRewardQuest", [this] { OpenRewardQuest(); });
    BindMethod("WatchAddToOpenQuest", [this] { WatchAddToOpenQuest(); });
    BindMethod("SetHasSpinnedPrefs", [this] { SetHasSpinnedPrefs(); });
}

// --- creation and first frame ---------------------------------------------------------------

void TimerScript::Awake() {
    liveTimer = this;
    dailyGiftStartPoping = false;
    myAnimator = gameObject->GetComponent<engine::Animator>();
    totalTime = rewardTimeHours * 3600;
    timeDifference = CreditedTime();
    myTimerText = transform().GetChild(3)->gameObject->GetComponent<engine::Text>();
    myBttn = gameObject->GetComponent<engine::Button>();
    // A stored elapsed time below 0 (a damaged store) would make the countdown longer than a period.
    currentTimer = std::max(0.0, double{MyPrefsValues::GetCurrentTimerArm()}) + timeDifference;
    isTimerOn = true;
    SetAttention(currentTimer >= totalTime);
    stateEntry = engine::StateRegistry::RegisterScoped("TimerScript", [this] { return Snapshot(); });
}

// The time away since the last stamp. The whole date-and-time stamp gives the real time that
// passed; a clock set back since then credits nothing, so the countdown never grows past a
// period. A store written by a build that kept only the time of day falls back to that stamp,
// where an earlier time of day means the date changed and a whole period is credited.
float TimerScript::CreditedTime() const {
    // Without a time-of-day stamp nothing is credited, even if IsZero is set.
    if (!PlayerPrefs::HasKey(Keys::LastTime)) return 0;
    float credited = 0;
    if (PlayerPrefs::HasKey(Keys::LastDateTime)) {
        credited = static_cast<float>(std::max(0, DateTimeStamp() - PlayerPrefs::GetInt(Keys::LastDateTime)));
    } else {
        credited = static_cast<float>(GetCurrentTime() - GetLastTime());
        // Stamped at 23:00 (82800) and read at 01:00 (3600), the difference is -79200, so a full
        // period is credited.
        if (credited < 0) credited = totalTime;
    }
    // TimerOn stores an elapsed time of 0 when a period runs out, so this flag is what tells a
    // finished period from a new one. Without it, a restart would begin the countdown again.
    if (PlayerPrefs::GetInt(Keys::IsZero) == 1) credited = totalTime;
    return credited;
}

// Added once per timer object and owned by it, so menus visited again never stack listeners.
void TimerScript::Start() {
    services::AdsManager::AddRewardPayer(services::AdsManager::Reward::DailyReward, *this, isFromMainMenu, [] {
        OpenDailyReward = true;
        isFromMainMenu = false;
    });
    platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    if (!adapter || actionOnVideoNotReady) return;
    actionOnVideoNotReady = adapter->OnNoVideoAvailble.AddListener(gameObject, [this] { VideoNotAvailbleDialogue(); });
}

void TimerScript::OnDestroy() {
    // Clears the reference only if it still points here, so a newer timer that has already
    // registered in Awake stays reachable.
    if (liveTimer.Get() == this) liveTimer = {};
}

// --- every frame ----------------------------------------------------------------------------

void TimerScript::Update() {
    // In the first-time state there is no countdown: the label is hidden and isTimerOn is forced
    // off every frame, which also undoes the true set by Awake.
    if (InFirstTimeState()) {
        SetAttention(true);
        isTimerOn = false;
        myTimerText->gameObject->SetActive(false);
    } else if (isTimerOn) {
        TimerOn();
    }
    if (OpenDailyReward) {
        OpenQuestDialogue();
        OpenDailyReward = false;
    }
    if (dailyGiftStartPoping) {
        SetAttention(totalTime < currentTimer);
        dailyGiftStartPoping = false;
    }
}

void TimerScript::TimerOn() {
    if (currentTimer < totalTime) {
        SetAttention(false);
        myTimerText->gameObject->SetActive(true);
        PlayerPrefs::SetInt(Keys::IsZero, 0);
        currentTimer += engine::Time::DeltaTime();
        StoreElapsed(currentTimer);
        myTimerText->text = FormatTheTime(static_cast<std::int64_t>(std::trunc(totalTime)) -
                                          static_cast<std::int64_t>(std::trunc(currentTimer)));
        return;
    }
    myTimerText->gameObject->SetActive(false);
    PlayerPrefs::SetInt(Keys::IsZero, 1);
    MyPrefsValues::SetCurrentTimerArm(0);
    isTimerOn = false;
    SetAttention(currentTimer >= totalTime);
}

// The elapsed time and the whole stamp of the moment it holds for, in the same frame's write: the
// next creation credits only what came after, and the frames that counted it are not counted twice.
void TimerScript::StoreElapsed(double elapsed) {
    MyPrefsValues::SetCurrentTimerArm(static_cast<float>(elapsed));
    PlayerPrefs::SetInt(Keys::LastDateTime, DateTimeStamp());
}

void TimerScript::SetAttention(bool on) {
    if (myAnimator) myAnimator->SetEnabled(on);
}

std::string TimerScript::FormatTheTime(std::int64_t totalSeconds) {
    const std::int64_t h = totalSeconds / 3600, r = totalSeconds % 3600, m = r / 60, s = r % 60;
    const std::string hours = std::to_string(h), minutes = std::to_string(m), seconds = std::to_string(s);
    if (totalSeconds < 36000) return "0" + hours + " : " + minutes + " : " + seconds;
    if (m < 10) return hours + " : 0" + minutes + " : " + seconds;
    if (s > 9) return hours + " : " + minutes + " : " + seconds;
    return hours + " : " + minutes + " : 0" + seconds;
}

// --- the button and its dialogues -----------------------------------------------------------

void TimerScript::OpenRewardQuest() {
    if (isTimerOn && PlayerPrefs::GetInt(Keys::IsFirstTimeGame) != 0) {
        AnalyticsCustomFunc::ReportEvent("MainMenu", "LuckySpinClickedButNotAvailable");
        watchVideoDialogue->SetActive(true);
    } else {
        AnalyticsCustomFunc::ReportEvent("MainMenu", "LuckySpinClicked");
        OpenDailyReward = true;
        Invoke("SetHasSpinnedPrefs", 1);
    }
    shared::AppController::canMakeLine = false;
}

void TimerScript::OpenQuestDialogue() {
    MyPrefsValues::SetCanSpin(1);
    dailyRewardDialogue->SetActive(true);
    shared::AppController::canMakeLine = false;
}

void TimerScript::WatchAddToOpenQuest() {
    if (!engine::Application::InternetReachable()) {
        shared::AppController::canMakeLine = true;
        noInternetDialogue->SetActive(true);
        engine::Debug::Log("Error. Check internet connection!");
        return;
    }
    platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    if (!adapter || !adapter->IsVideoAvailable()) {
        noVideoAvailableDialogue->SetActive(true);
        return;
    }
    if (actionOnVideoNotReady) adapter->OnNoVideoAvailble.RemoveListener(*actionOnVideoNotReady);
    actionOnVideoNotReady.reset();
    isFromMainMenu = true;
    if (services::AdsManager* ads = services::AdsManager::Instance()) ads->ShowRewardedVideo();
}

void TimerScript::SetHasSpinnedPrefs() {
    const CasinoSlotController* panel = CasinoSlotController::instance();
    if (!panel || !panel->hasSpinned) return;
    // The store says "counting from now" at once, not at the first counting frame: a run that ends
    // while the prize shows must not find the period still run out at its next start.
    PlayerPrefs::SetInt(Keys::IsZero, 0);
    MyPrefsValues::SetCurrentTimerArm(0);
    SetTime();
    currentTimer = MyPrefsValues::GetCurrentTimerArm();
    PlayerPrefs::SetInt(Keys::IsFirstTimeGame, 1);
}

void TimerScript::VideoNotAvailbleDialogue() { noVideoAvailableDialogue->SetActive(true); }

// --- time stamps ----------------------------------------------------------------------------

void TimerScript::SetTime() {
    PlayerPrefs::SetInt(Keys::LastTime, GetCurrentTime());
    PlayerPrefs::SetInt(Keys::LastDateTime, DateTimeStamp());
}

int TimerScript::GetCurrentTime() {
    const engine::LocalDateTime now = engine::LocalClock::Now();
    // Ranges from 0 to 86399 and starts over at midnight, which is why CreditedTime has to handle
    // a negative difference.
    return now.hour * 3600 + now.minute * 60 + now.second;
}

int TimerScript::GetLastTime() { return PlayerPrefs::GetInt(Keys::LastTime); }

// The argument is ignored, so every call refreshes both stamps, whichever way the pause state
// changed.
void TimerScript::OnApplicationPause(bool /*paused*/) {
    engine::Debug::Log("paused");
    SetTime();
}

void TimerScript::OnApplicationQuit() {
    engine::Debug::Log("Quit");
    SetTime();
}

// The label is reported as empty while the countdown text is hidden, so stale text is not mistaken
// for a running countdown.
nlohmann::json TimerScript::Snapshot() const {
    return {{"totalTime", totalTime},
            {"currentTimer", currentTimer},
            {"isTimerOn", isTimerOn},
            {"OpenDailyReward", OpenDailyReward},
            {"isFromMainMenu", isFromMainMenu},
            {"timeDifference", timeDifference},
            {"attention", myAnimator && myAnimator->Enabled()},
            {"label", myTimerText && myTimerText->gameObject->ActiveSelf() ? myTimerText->text : ""}};
}

}  // namespace economy

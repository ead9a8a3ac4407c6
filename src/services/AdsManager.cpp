#include "services/AdsManager.h"

#include "economy/CasinoSlotController.h"
#include "economy/TimerScript.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "shared/AppController.h"
#include "play/GameController.h"
#include "shared/MyPrefsValues.h"
#include "shared/AnalyticsCustomFunc.h"

namespace services {

using shared::AnalyticsCustomFunc;

using platform::AdvertisingAdapter;
using platform::BannerPos;
using platform::MyBanner;

namespace {
engine::Ref<AdsManager> instance;

MyBanner* FirstBannerAt(BannerPos position) {
    AdvertisingAdapter* adapter = AdvertisingAdapter::Instance();
    if (!adapter) return nullptr;
    for (MyBanner& entry : adapter->Banners)
        if (entry.BannerPosition == position) return &entry;
    return nullptr;
}

template <class Call>
void ForEachBanner(std::vector<MyBanner> AdvertisingAdapter::*list, Call call) {
    if (AdvertisingAdapter* adapter = AdvertisingAdapter::Instance())
        for (MyBanner& entry : adapter->*list)
            if (entry.banner) call(*entry.banner);
}
}  // namespace

AdsManager* AdsManager::Instance() { return instance.Get(); }

void AdsManager::Awake() {
    isAdReady = true;
    adLoadTime = adTimerInSec;
    instance = this;
}

// Owned by this front: each scene's front replaces the last one's, never adds a second dispatch.
void AdsManager::Start() {
    AdvertisingAdapter* adapter = AdvertisingAdapter::Instance();
    if (!adapter) return;
    adapter->OnRewardedVideoCompleted.AddListener(gameObject, [] { RewardedVideoCallback(); });
    adapter->OnRewardedVideoClosedEarly.AddListener(gameObject, [] { ForgetUnpaidRewards(); });
    adapter->OnNoVideoAvailble.AddListener(gameObject, [] { ForgetUnpaidRewards(); });
}

void AdsManager::RewardedVideoCallback() {
    using economy::CasinoSlotController;
    using economy::TimerScript;
    if (TimerScript::isFromMainMenu) {
        TimerScript::OpenDailyReward = true;
        TimerScript::isFromMainMenu = false;
    }
    if (shared::AppController::isFromInAppVideo) PayVideoForCoins();
    if (CasinoSlotController::isFromCasinoSlot) CasinoSlotController::spinNow = true;
}

// With no play scene open (a video offer watched from the menu) there is no burst or dialogue to
// show, but the coins are still paid and the flag cleared: a kept flag would pay again on the next
// video, and would stop this dispatch before an extra spin's flag.
void AdsManager::PayVideoForCoins() {
    using MyFunctions::MyPrefsValues;
    if (play::GameController* game = play::GameController::instance()) {
        game->SpawnCoin();
        game->CloseVideoToGetCoinsDialogue();
        game->Invoke("UpdateCoins", 2.25f);
    } else {
        engine::Debug::Log("Video reward: no play scene open; 50 coins go to the balance without the coin burst");
        shared::AppController::updateCoins = true;
    }
    MyPrefsValues::AddCoins(50);
    shared::AppController::isFromInAppVideo = false;
}

void AdsManager::ForgetUnpaidRewards() {
    economy::TimerScript::isFromMainMenu = false;
    shared::AppController::isFromInAppVideo = false;
    economy::CasinoSlotController::isFromCasinoSlot = false;
}

void AdsManager::ShowPacedInterstitial() {
    AdvertisingAdapter* adapter = AdvertisingAdapter::Instance();
    if (!adapter) return;
    if (HasRunOut()) {
        StopCoroutine(countdown);
        GiveWay();
    }
    if (!isAdReady) return;
    AnalyticsCustomFunc::ReportEvent("AdShown", "Interstitial");
    adapter->ShowInterstitial();
    StartTimer();
}

void AdsManager::StartTimer() { countdown = StartCoroutine(CheckTimer()); }

engine::Routine AdsManager::CheckTimer() {
    isAdReady = false;
    while (adTimerInSec > 0) {
        adTimerInSec -= engine::Time::DeltaTime();
        if (adTimerInSec <= 0) ranOutFrame = CurrentFrame();
        co_await engine::NextFrame{};
    }
    GiveWay();
}

// Clicks and per-frame steps come before routines in a frame, so a request in the frame after
// the countdown ran out would otherwise still find it running: from that frame on it has given way.
bool AdsManager::HasRunOut() const { return !isAdReady && adTimerInSec <= 0 && CurrentFrame() > ranOutFrame; }

void AdsManager::GiveWay() {
    isAdReady = true;
    adTimerInSec = adLoadTime;
}

// Between two steps a call belongs to the frame that has just ended.
std::int64_t AdsManager::CurrentFrame() {
    return engine::Time::State().inFrame ? engine::Time::FrameCount() : engine::Time::FrameCount() - 1;
}

void AdsManager::ShowSingleBanner(BannerPos bannerPos) {
    if (MyBanner* entry = FirstBannerAt(bannerPos); entry && entry->banner) entry->banner->ShowBanner();
}

void AdsManager::HideSingleBanner(BannerPos bannerPos) {
    if (!AdvertisingAdapter::Instance()) return;
    engine::Debug::Log("Banner hide call");
    if (MyBanner* entry = FirstBannerAt(bannerPos); entry && entry->banner) entry->banner->HideBanner();
}

void AdsManager::ShowBannerAll() { ForEachBanner(&AdvertisingAdapter::Banners, [](auto& b) { b.ShowBanner(); }); }
void AdsManager::HideBannerAll() { ForEachBanner(&AdvertisingAdapter::Banners, [](auto& b) { b.HideBanner(); }); }
void AdsManager::DestroyAllBanners() {
    ForEachBanner(&AdvertisingAdapter::Banners, [](auto& b) { b.DestoryBanner(); });
}
void AdsManager::ShowBigBannnerAll() {
    ForEachBanner(&AdvertisingAdapter::BigBanners, [](auto& b) { b.ShowBanner(); });
}

bool AdsManager::IsInterstitialAvailable() const {
    const AdvertisingAdapter* adapter = AdvertisingAdapter::Instance();
    return adapter && adapter->HasInterstitialAvailable();
}

bool AdsManager::IsRewardedAvailable() const {
    const AdvertisingAdapter* adapter = AdvertisingAdapter::Instance();
    return adapter && (adapter->isRewardedInterHighLoaded || adapter->isRewardedInterMediumLoaded ||
                       adapter->isRewardedInterDefaultLoaded);
}

void AdsManager::ShowRewardedVideo() {
    if (AdvertisingAdapter* adapter = AdvertisingAdapter::Instance()) adapter->ShowRewardedVideo();
}

}  // namespace services

#include "services/AdsManager.h"

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "shared/AnalyticsCustomFunc.h"

namespace services {

using platform::AdvertisingAdapter;
using platform::BannerPos;
using platform::MyBanner;
using shared::AnalyticsCustomFunc;

namespace {
engine::Ref<AdsManager> instance;

using Reward = AdsManager::Reward;
using Standing = AdsManager::Standing;

struct RewardPayer {
    Reward reward;
    Standing standing;
    const engine::Engine* engine;  // whose world the owner lives in (tests run engines inside engines)
    engine::ObjectRef owner;
    std::function<void()> pay;
};
std::vector<RewardPayer> payers;   // in the order they registered
std::array<bool*, 3> rewardFlags{};  // by reward: the flag its payers were given

bool*& FlagOf(Reward reward) { return rewardFlags.at(static_cast<std::size_t>(reward)); }

// The live payer of a reward, first payers before stand-ins; the current engine's payers whose
// object has gone leave here.
const RewardPayer* PayerOf(Reward reward) {
    const engine::Engine* current = &engine::Engine::Current();
    std::erase_if(payers, [current](const RewardPayer& p) { return p.engine == current && !p.owner; });
    const RewardPayer* found = nullptr;
    for (const RewardPayer& p : payers)
        if (p.engine == current && p.reward == reward && (!found || p.standing < found->standing)) found = &p;
    return found;
}

const char* NameOf(Reward reward) {
    switch (reward) {
        case Reward::DailyReward: return "the daily reward";
        case Reward::VideoCoins: return "the video's coins";
        case Reward::ExtraSpin: return "the extra spin";
    }
    return "";
}

// Gives the first entry at the position; a second one at the same position is not reached. The
// entry's banner may still be null, so callers test it as well.
MyBanner* FirstBannerAt(BannerPos position) {
    AdvertisingAdapter* adapter = AdvertisingAdapter::Instance();
    if (!adapter) return nullptr;
    for (MyBanner& entry : adapter->Banners)
        if (entry.BannerPosition == position) return &entry;
    return nullptr;
}

// The member pointer picks the list, so one loop serves both Banners and BigBanners. Entries
// without a banner are skipped.
template <class Call>
void ForEachBanner(std::vector<MyBanner> AdvertisingAdapter::*list, Call call) {
    if (AdvertisingAdapter* adapter = AdvertisingAdapter::Instance())
        for (MyBanner& entry : adapter->*list)
            if (entry.banner) call(*entry.banner);
}
}  // namespace

AdsManager* AdsManager::Instance() { return instance.Get(); }

// The countdown uses up adTimerInSec itself, so the configured pause has to be copied before the
// first one runs. A value given to adTimerInSec later lasts for one countdown, after which this
// copy comes back.
void AdsManager::Awake() {
    isAdReady = true;
    adLoadTime = adTimerInSec;
    instance = this;
}

// Owned by this front: each scene's front replaces the last one's, never adds a second dispatch.
void AdsManager::Start() {
    AdvertisingAdapter* adapter = AdvertisingAdapter::Instance();
    // Subscribing happens nowhere else, so the adapter must exist by now for this front to pay
    // rewards.
    if (!adapter) return;
    adapter->OnRewardedVideoCompleted.AddListener(gameObject, [] { RewardedVideoCallback(); });
    adapter->OnRewardedVideoClosedEarly.AddListener(gameObject, [] { ForgetUnpaidRewards(); });
    adapter->OnNoVideoAvailble.AddListener(gameObject, [] { ForgetUnpaidRewards(); });
}

void AdsManager::AddRewardPayer(Reward reward, const engine::Behaviour& payer, bool& flag,
                                std::function<void()> pay, Standing standing) {
    FlagOf(reward) = &flag;
    payers.push_back({reward, standing, &engine::Engine::Current(), payer.gameObject, std::move(pay)});
}

// A payment may add or end registrations, so each reward looks its payer up afresh and the
// payment runs from a copy.
void AdsManager::RewardedVideoCallback() {
    for (Reward reward : kRewardOrder) {
        bool* flag = FlagOf(reward);
        if (!flag || !*flag) continue;
        if (const RewardPayer* payer = PayerOf(reward)) {
            std::function<void()>(payer->pay)();
        } else {
            engine::Debug::Log(std::string("Video reward: nothing here pays ") + NameOf(reward) +
                               "; it is dropped");
            *flag = false;
        }
    }
}

void AdsManager::ForgetUnpaidRewards() {
    for (bool* flag : rewardFlags)
        if (flag) *flag = false;
}

void AdsManager::ResetStaticsToProgramStart() {
    payers.clear();
    rewardFlags = {};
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
    // Returns before the log line, so a hide call is logged only when there is an adapter.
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

// One loaded level out of the three is enough.
bool AdsManager::IsRewardedAvailable() const {
    const AdvertisingAdapter* adapter = AdvertisingAdapter::Instance();
    return adapter && (adapter->isRewardedInterHighLoaded || adapter->isRewardedInterMediumLoaded ||
                       adapter->isRewardedInterDefaultLoaded);
}

void AdsManager::ShowRewardedVideo() {
    if (AdvertisingAdapter* adapter = AdvertisingAdapter::Instance()) adapter->ShowRewardedVideo();
}

}  // namespace services

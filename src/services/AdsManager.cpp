#include "services/AdsManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "services/AnalyticsCustomFunc.h"

namespace services {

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

void AdsManager::ShowPacedInterstitial() {
    AdvertisingAdapter* adapter = AdvertisingAdapter::Instance();
    if (!adapter || !isAdReady) return;
    AnalyticsCustomFunc::ReportEvent("AdShown", "Interstitial");
    adapter->ShowInterstitial();
    StartTimer();
}

void AdsManager::StartTimer() { StartCoroutine(CheckTimer()); }

engine::Routine AdsManager::CheckTimer() {
    isAdReady = false;
    while (adTimerInSec > 0) {
        adTimerInSec -= engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    isAdReady = true;
    adTimerInSec = adLoadTime;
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

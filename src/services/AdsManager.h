#pragma once
// The game's front to the advertising adapter: interstitials under a pacing rule (no new
// request for adTimerInSec seconds after one passed), banners by position, rewarded videos.
// Every operation that needs the adapter does nothing without one; queries answer false.
#include "engine/Behaviour.h"
#include "platform/AdvertisingAdapter.h"

namespace services {

class AdsManager : public engine::Behaviour {
public:
    static AdsManager* Instance();  // the front created last, or null

    float adTimerInSec = 3;  // the pause between interstitial requests; the scene may set another
    float adLoadTime = 0;    // the configured pause, copied at creation
    bool isAdReady = true;

    void Awake() override;

    void ShowPacedInterstitial();
    void StartTimer();
    void ShowSingleBanner(platform::BannerPos bannerPos);
    void HideSingleBanner(platform::BannerPos bannerPos);
    void ShowBannerAll();
    void HideBannerAll();
    void DestroyAllBanners();
    void ShowBigBannnerAll();
    bool IsInterstitialAvailable() const;
    bool IsRewardedAvailable() const;
    void ShowRewardedVideo();

private:
    engine::Routine CheckTimer();
};

}  // namespace services

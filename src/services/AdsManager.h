#pragma once
// The game's front to the advertising adapter: interstitials under a pacing rule (no new
// request for adTimerInSec seconds after one passed), banners by position, rewarded videos.
// Every operation that needs the adapter does nothing without one; queries answer false.
#include <cstdint>
#include <functional>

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
    void Start() override;  // subscribes the reward dispatcher for the life of this front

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

    // What a rewarded video can pay, in the order the dispatcher pays it.
    enum class Reward { DailyReward, VideoCoins, ExtraSpin };
    // A payer (the reward timer, the play controller, the video offers, the daily gift panel)
    // registers when it starts the reward flag its button sets and how it pays it; the
    // registration ends with the payer's object. Of two live payers of one reward the first
    // registered pays: the play controller, which starts with its scene, before the offer panel
    // opened over it.
    static void AddRewardPayer(Reward reward, const engine::Behaviour& payer, bool& flag, std::function<void()> pay);
    // The reward dispatcher: runs once per video watched to its reward and pays each reward whose
    // flag is set, through its payer; the flags are independent.
    static void RewardedVideoCallback();
    // A video that ends without its reward (closed early, or none to show) clears the flags its
    // button set, so they never pay on a later, unrelated video.
    static void ForgetUnpaidRewards();

private:
    engine::Routine CheckTimer();
    bool HasRunOut() const;  // the countdown ran out in an earlier frame; its routine has not yet ended
    void GiveWay();          // ready again, the countdown restored to the configured pause
    static std::int64_t CurrentFrame();  // the frame a call belongs to

    engine::RoutineId countdown = 0;
    std::int64_t ranOutFrame = 0;  // the frame in which the countdown reached 0 or below
};

}  // namespace services

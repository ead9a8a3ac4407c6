#pragma once
// The game's front to the advertising adapter: interstitials under a pacing rule (no new
// request for adTimerInSec seconds after one passed), banners by position, rewarded videos.
// Every operation that needs the adapter does nothing without one; queries answer false.
#include <array>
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

    // What a rewarded video can pay, and the order the dispatcher pays it in.
    enum class Reward { DailyReward, VideoCoins, ExtraSpin };
    static constexpr std::array<Reward, 3> kRewardOrder{Reward::DailyReward, Reward::VideoCoins,
                                                        Reward::ExtraSpin};
    // A stand-in pays a reward only while no first payer of it is live.
    enum class Standing { First, StandIn };

    // A payer registers when it starts: the reward, the flag its button sets for it and how it
    // pays it. The registration ends with the payer's object.
    static void AddRewardPayer(Reward reward, const engine::Behaviour& payer, bool& flag,
                               std::function<void()> pay, Standing standing = Standing::First);
    // The reward dispatcher: runs once per video watched to its reward and pays each reward whose
    // flag is set, through its payer; the flags are independent. A set flag whose payer has gone
    // is cleared with a log line, so it never pays on a later, unrelated video.
    static void RewardedVideoCallback();
    // A video that ends without its reward (closed early, or none to show) clears every reward
    // flag, for the same reason.
    static void ForgetUnpaidRewards();
    static void ResetStaticsToProgramStart();  // no payers and no flags known, as a fresh run

private:
    engine::Routine CheckTimer();
    bool HasRunOut() const;  // the countdown ran out in an earlier frame; its routine has not yet ended
    void GiveWay();          // ready again, the countdown restored to the configured pause
    static std::int64_t CurrentFrame();  // the frame a call belongs to

    engine::RoutineId countdown = 0;
    std::int64_t ranOutFrame = 0;  // the frame in which the countdown reached 0 or below
};

}  // namespace services

#pragma once
// How the house-ads adapter behaves like an advertising network: for every kind of advert and
// priority tier, how long a load takes and how likely it fills; how long full-screen adverts run;
// where the banners sit. The defaults here are used where assets/ads/house_ads.json says nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/AdvertisingAdapter.h"

namespace platform {

enum class AdKind { Interstitial, Banner, BigBanner, RewardedVideo, RewardedInterstitial, AppOpen };
enum class AdTier { High, Medium, Default };  // the order a show prefers them in
inline constexpr std::array kAdKinds{AdKind::Interstitial,  AdKind::Banner,
                                     AdKind::BigBanner,     AdKind::RewardedVideo,
                                     AdKind::RewardedInterstitial, AdKind::AppOpen};
inline constexpr std::array kAdTiers{AdTier::High, AdTier::Medium, AdTier::Default};

const char* NameOf(AdKind kind);  // "Interstitial", "Banner", "BigBanner", "RewardedVideo", ...
const char* NameOf(AdTier tier);  // "High", "Medium", "Default"
const char* NameOf(BannerPos position);  // "Top", "Bottom", "TopLeft", ...
std::optional<AdKind> AdKindNamed(std::string_view name);
std::optional<AdTier> AdTierNamed(std::string_view name);
std::optional<BannerPos> BannerPosNamed(std::string_view name);

struct AdLoadRule {
    float loadSeconds = 1;  // from a request to its answer
    float fillChance = 1;   // 0..1: the answer is an advert (else no fill, and a retry later)
};

struct BannerSlot {
    BannerPos position = BannerPos::Top;
    AdTier tier = AdTier::Default;
};

// The frequency caps on full-screen adverts the player did not ask for (interstitials, app-open):
// a fresh install sees none until it has played a while and completed a few levels, and two stand
// at least an interval apart. A rewarded video the player chose is never held back nor counted.
struct FullScreenCaps {
    float quietPlaySeconds = 600;  // play time in front before the first
    int quietLevels = 5;           // completed levels before the first
    float intervalSeconds = 120;   // from one shown to the next
};

struct HouseAdsSettings {
    // loading[kind][tier]; higher tiers pay more, so they fill less often and take longer.
    std::array<std::array<AdLoadRule, 3>, 6> loading = DefaultLoading();
    float retrySeconds = 8;                  // after a no fill (or no network), the next request
    float interstitialCloseDelay = 3;        // seconds before an interstitial can be closed
    float rewardedVideoSeconds = 15;         // watched to the end to earn the reward
    float rewardedInterstitialSeconds = 10;
    float musicVolumeWhileShowing = 0.25f;   // the music channel's share while a full-screen advert shows
    float appOpenAwaySeconds = 30;           // an app-open advert greets a player away at least this long
    FullScreenCaps caps;
    std::vector<BannerSlot> banners = {{BannerPos::Top, AdTier::High},        {BannerPos::Bottom},
                                       {BannerPos::TopLeft},  {BannerPos::TopRight},
                                       {BannerPos::BottomLeft}, {BannerPos::BottomRight}};
    std::vector<BannerSlot> bigBanners = {{BannerPos::Bottom}};

    AdLoadRule& Rule(AdKind kind, AdTier tier) { return loading[Index(kind)][Index(tier)]; }
    const AdLoadRule& Rule(AdKind kind, AdTier tier) const { return loading[Index(kind)][Index(tier)]; }

    // Reads the "settings" object of the catalogue file over the defaults; false with the
    // reason in error when a field has the wrong type or range (nothing is changed then).
    bool Read(const nlohmann::json& settings, std::string& error);

    static std::size_t Index(AdKind kind) { return static_cast<std::size_t>(kind); }
    static std::size_t Index(AdTier tier) { return static_cast<std::size_t>(tier); }
    static std::array<std::array<AdLoadRule, 3>, 6> DefaultLoading();
};

}  // namespace platform

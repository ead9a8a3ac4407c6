#pragma once
// The house-ads adapter: the advertising adapter of the desktop game. It loads the catalogue's
// adverts in priority tiers as a network would (a load time and a fill chance per kind and tier;
// no network, no fill), shows full-screen adverts as cards on its own canvas above every
// dialogue (the game beneath takes no input and its music is turned down meanwhile) and keeps
// its banners across scene changes. Like a network it caps the full-screen adverts nobody asked
// for (FullScreenCaps): one it holds back is no fill to the asker, and its slot stays loaded.
// Its objects are scene content (scenes::HouseAdsContent).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/LocalClock.h"
#include "platform/AdSlot.h"
#include "platform/AdvertisingAdapter.h"
#include "platform/HouseAdCard.h"
#include "platform/HouseAdCatalogue.h"
#include "platform/HouseAdsPlayTime.h"
#include "platform/HouseAdsSettings.h"
#include "platform/HouseBanner.h"

namespace platform {

class HouseAdsAdapter : public AdvertisingAdapter {
public:
    HouseAdsSettings settings;
    HouseAdCatalogue catalogue;
    HouseAdCard* card = nullptr;        // on the adapter's canvas
    std::function<bool()> isGameplay;   // the play scene is being played (a top banner then waits)
    // The game's analytics call, for the "AdShown" report of a rewarded or app-open advert.
    std::function<void(std::string_view key, std::string_view value)> reportEvent;
    std::function<int(int atMost)> completedLevels;  // the levels completed, counted up to atMost
    HouseAdsPlayTime playTime;                       // its key is handed in with the adapter

    // A banner strip at slot.position; it joins Banners (or BigBanners when big), in call order.
    HouseBanner& AddBanner(BannerSlot slot, bool big, BannerParts parts);

    void ShowInterstitial() override;  // the best loaded interstitial; nothing when none or capped
    bool HasInterstitialAvailable() const override;  // loaded and not held back by a cap
    bool IsVideoAvailable() const override;
    void ShowRewardedVideo() override;         // best tier first; at one tier the video first
    void ShowAppOpen();                        // the app-open advert, if one is loaded and not capped
    float TopBannerSpace() const override;     // the tallest top banner not destroyed, on a valid device
    void KeepTopClear(float pixels) override;
    float TopBannerFoot() const override;      // the kept-clear top and the banners' space below it

    enum class Cap { FirstMinutes, FirstLevels, Interval };
    static const char* NameOf(Cap cap);           // "FirstMinutes", "FirstLevels", "Interval"
    std::optional<Cap> CapOn(AdKind kind) const;  // the first cap that holds kind back now

    bool IsShowing() const;                    // a full-screen advert is on screen
    const AdSlot& Slot(AdKind kind, AdTier tier) const;
    const std::vector<std::unique_ptr<HouseBanner>>& OwnedBanners() const { return banners; }
    // Changes the rule of kind (one tier, or every tier) and asks again for its adverts, dropping
    // what was loaded, so the new rule holds from now on.
    void SetRule(AdKind kind, std::optional<AdTier> tier, std::optional<float> loadSeconds,
                 std::optional<float> fillChance);

    void Awake() override;
    void Update() override;                    // loads, and raises the events of a closed advert
    void OnApplicationPause(bool paused) override;  // coming back after a while shows an app-open advert
    void OnApplicationQuit() override;              // keeps the play time counted so far
    void OnDestroy() override;

private:
    static bool IsCapped(AdKind kind);
    bool HeldBack(AdKind kind);                   // CapOn, logged once per cap
    static bool IsFullScreen(AdKind kind);
    AdSlot& SlotOf(AdKind kind, AdTier tier) { return slots[HouseAdsSettings::Index(kind)][HouseAdsSettings::Index(tier)]; }
    void Step(AdSlot& slot, AdKind kind, AdTier tier, double now);
    void StepBanner(HouseBanner& banner, double now);
    std::optional<AdTier> BestLoaded(AdKind kind) const;
    bool Show(AdKind kind);
    void BeginOverlay();
    void EndOverlay(AdKind kind, bool earned);
    void RefreshRewardedInterFlags();

    std::array<std::array<AdSlot, 3>, kAdKinds.size()> slots{};
    std::vector<std::unique_ptr<HouseBanner>> banners;
    std::mt19937 random;
    float musicVolumeBefore = 1;
    float topClearPixels = 0;  // what the scene keeps clear above the top banners
    std::optional<engine::LocalDateTime> pausedAt;
    std::optional<double> lastCappedShownAt;  // real seconds: the last capped kind's show
    std::array<bool, 3> capLogged{};
    bool rewardDue = false, closedEarlyDue = false, releaseInputDue = false;
};

}  // namespace platform

#pragma once
// The seam to the advertising service: the members the game uses of the adapter object that
// loads and shows interstitials, banners and rewarded videos. The live adapter registers itself;
// without one every advertising request does nothing and every availability query is false.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace platform {

enum class BannerPos { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

class Banner {
public:
    virtual ~Banner() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestoryBanner() = 0;
};

struct MyBanner {
    BannerPos BannerPosition = BannerPos::Top;
    Banner* banner = nullptr;  // owned by the adapter
};

class AdvertisingAdapter : public engine::Behaviour {
public:
    static AdvertisingAdapter* Instance();  // the live adapter, or null

    // The device validity test: false exactly on devices whose system description starts with
    // "Android OS 8.1.0" and that have less than 1024 MB; an adapter then loads and shows nothing.
    static bool IsValidSDK();

    virtual void ShowInterstitial() = 0;
    virtual bool HasInterstitialAvailable() const = 0;
    virtual bool IsVideoAvailable() const = 0;  // a rewarded video or rewarded interstitial can be shown
    virtual void ShowRewardedVideo() = 0;       // raises OnNoVideoAvailble when none is loaded

    // Screen pixels kept for the banners along the top edge wherever one may show, loaded yet or
    // not, so a menu laid out clear of them does not move when one arrives.
    virtual float TopBannerSpace() const { return 0; }
    // Screen pixels along the top edge that the current scene keeps for itself (the play screen's
    // top bar): the banners along the top sit below them. 0 when the scene goes.
    virtual void KeepTopClear(float /*pixels*/) {}
    // Screen pixels from the top edge to the foot of the top banners' space in this scene (what the
    // scene keeps clear above them included): dialogues stand below it. 0 without a top banner.
    virtual float TopBannerFoot() const { return 0; }

    engine::Event<> OnRewardedVideoCompleted;    // once per reward earned, on the main loop
    engine::Event<> OnNoVideoAvailble;
    engine::Event<> OnRewardedVideoClosedEarly;  // a rewarded advert closed before its reward, on the main loop
    bool isRewardedInterHighLoaded = false;
    bool isRewardedInterMediumLoaded = false;
    bool isRewardedInterDefaultLoaded = false;
    std::vector<MyBanner> Banners;
    std::vector<MyBanner> BigBanners;

    void Awake() override;      // becomes the instance and survives scene changes
    void OnDestroy() override;
};

}  // namespace platform

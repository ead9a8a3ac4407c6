#pragma once
// A working advertising adapter for tests: it counts what it was asked to show and raises the
// reward event when the test says the player watched the video to its end.
#include "platform/AdvertisingAdapter.h"

class TestAdsAdapter : public platform::AdvertisingAdapter {
public:
    bool videoAvailable = true;
    int interstitialsShown = 0;
    int videosShown = 0;

    void ShowInterstitial() override { ++interstitialsShown; }
    bool HasInterstitialAvailable() const override { return true; }
    bool IsVideoAvailable() const override { return videoAvailable; }
    void ShowRewardedVideo() override {
        if (!videoAvailable) {
            OnNoVideoAvailble.Invoke();
            return;
        }
        ++videosShown;
    }
    void WatchToTheEnd() { OnRewardedVideoCompleted.Invoke(); }
};

#pragma once
// The real house-ads adapter over the shipped catalogue, for tests: by default every kind and
// tier answers after a tenth of a second and always fills, so a few frames load everything, and
// the frequency caps are off, so a test of a call site sees its advert at once; tune changes the
// settings before the adapter is built (InstallCappedHouseAds keeps the shipped caps).
#include <functional>

#include <gtest/gtest.h>

#include "platform/HouseAdsAdapter.h"
#include "scenes/HouseAdsContent.h"

inline platform::HouseAdsAdapter* InstallHouseAds(std::function<void(platform::HouseAdsSettings&)> tune = {}) {
    platform::HouseAdsSettings settings;
    auto catalogue = scenes::HouseAdsContent::LoadCatalogue(settings);
    EXPECT_TRUE(catalogue) << "the shipped catalogue does not load";
    if (!catalogue) return nullptr;
    for (auto& tiers : settings.loading) tiers.fill({.loadSeconds = 0.1f, .fillChance = 1});
    settings.caps = {.quietPlaySeconds = 0, .quietLevels = 0, .intervalSeconds = 0};
    if (tune) tune(settings);
    return scenes::HouseAdsContent::Build(std::move(settings), std::move(*catalogue));
}

inline platform::HouseAdsAdapter* InstallCappedHouseAds() {
    platform::HouseAdsSettings shipped;
    scenes::HouseAdsContent::LoadCatalogue(shipped);
    return InstallHouseAds([caps = shipped.caps](platform::HouseAdsSettings& s) { s.caps = caps; });
}

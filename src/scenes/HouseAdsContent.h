#pragma once
// The house-ads adapter's object "HouseAds", kept across scene changes: its canvas above every
// dialogue, the full-screen advert card and a banner strip for every banner slot, over the
// catalogue of assets/ads/house_ads.json.
#include <filesystem>
#include <optional>

#include "platform/HouseAdCatalogue.h"
#include "platform/HouseAdsSettings.h"

namespace platform {
class HouseAdsAdapter;
}

namespace scenes {

class HouseAdsContent {
public:
    HouseAdsContent() = delete;

    static std::filesystem::path CatalogueFile();  // ads/house_ads.json in the assets folder
    // The shipped catalogue, its settings read over settings; nullopt and one log line saying why.
    static std::optional<platform::HouseAdCatalogue> LoadCatalogue(platform::HouseAdsSettings& settings);
    // Builds the adapter with these settings and adverts; it becomes AdvertisingAdapter::Instance().
    static platform::HouseAdsAdapter* Build(platform::HouseAdsSettings settings, platform::HouseAdCatalogue catalogue);
    // The shipped catalogue and settings; null (the game runs without adverts) when they cannot be read.
    static platform::HouseAdsAdapter* Install();
};

}  // namespace scenes

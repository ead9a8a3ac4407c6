#pragma once
// The house adverts: the game's own features and the publisher's other games, each with its
// words, picture, colour, an optional store link and the kinds of advert it can fill.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Color.h"
#include "platform/HouseAdsSettings.h"

namespace platform {

struct HouseAd {
    std::string id;       // "tile_tide"
    std::string title;    // "Tile Tide"
    std::string text;     // one line under the title
    std::string action;   // the button's word: "Play", "Open", "Rate"
    std::string link;     // opened by the button; empty for the game's own features
    std::string picture;  // picture name, "ads/tile_tide" (assets/ads/tile_tide.svg)
    engine::Color color;  // the card's backdrop
    std::vector<AdKind> kinds;
};

class HouseAdCatalogue {
public:
    // The catalogue file: {"settings": {...}, "adverts": [...]}. Reads both; nullopt with the
    // reason in error when the file is missing, malformed, or has no advert for some kind.
    static std::optional<HouseAdCatalogue> Load(const std::filesystem::path& file, HouseAdsSettings& settings,
                                                std::string& error);
    static std::optional<HouseAdCatalogue> Read(const nlohmann::json& adverts, std::string& error);

    const std::vector<HouseAd>& Adverts() const { return adverts; }
    const HouseAd& At(int index) const { return adverts.at(static_cast<std::size_t>(index)); }
    int Next(AdKind kind);  // the next advert of that kind, in turn, so one does not repeat

private:
    std::vector<HouseAd> adverts;
    std::array<std::size_t, kAdKinds.size()> turn{};
};

}  // namespace platform

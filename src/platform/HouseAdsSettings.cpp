/*
 * Turns the settings JSON into a HouseAdsSettings and maps the advert enums to and from their
 * names. Small readers each take one field, rule or list: an absent optional field yields the
 * fallback passed in, and a bad type or range throws ReadError. Read runs them all against a copy
 * of the object and assigns that copy back at the end, so a ReadError at any point leaves the
 * settings as they were and only fills in the reason.
 */
#include "platform/HouseAdsSettings.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// The entries must stand in the order of the enum's values: NameOf indexes the table by value, and
// Named casts the index found back to the enum. "RewardedVideo" at index 3 is therefore
// AdKind::RewardedVideo. The tier and position tables below follow the same rule.
constexpr const char* kKindNames[] = {"Interstitial",  "Banner", "BigBanner", "RewardedVideo",
                                      "RewardedInterstitial", "AppOpen"};
constexpr const char* kTierNames[] = {"High", "Medium", "Default"};
constexpr const char* kPositionNames[] = {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight"};

// The match is exact and case-sensitive, so "top" finds no position although "Top" does. N comes
// from the table itself, which keeps the loop in bounds when a name is added.
template <class Enum, std::size_t N>
std::optional<Enum> Named(const char* const (&names)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<Enum>(i);
    return std::nullopt;
}

struct ReadError {
    std::string message;
};

// Also reads chances and volumes, with a max of 1. Both bounds are allowed; a field that is
// present but null is not a number and throws instead of falling back.
float Seconds(const nlohmann::json& object, const char* field, float fallback, float max) {
    if (!object.contains(field)) return fallback;
    const nlohmann::json& value = object[field];
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > max)
        throw ReadError{std::string("\"") + field + "\" must be a number from 0 to " + std::to_string(max)};
    return value.get<float>();
}

// Each half falls back on its own: {"load": 4} over the default High rule gives 4 seconds and
// keeps the 0.5 fill chance.
AdLoadRule ReadRule(const nlohmann::json& rule, AdLoadRule fallback) {
    if (!rule.is_object()) throw ReadError{"a loading rule must be an object with \"load\" and \"fill\""};
    return {.loadSeconds = Seconds(rule, "load", fallback.loadSeconds, 600),
            .fillChance = Seconds(rule, "fill", fallback.fillChance, 1)};
}

int Count(const nlohmann::json& object, const char* field, int fallback, int max) {
    if (!object.contains(field)) return fallback;
    const nlohmann::json& value = object[field];
    // 5.0 is refused because JSON stores it as a float. The range is checked as long long before
    // narrowing, since 4294967301 cut to a 32-bit int would pass as 5.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > max)
        throw ReadError{std::string("\"") + field + "\" must be a whole number from 0 to " +
                        std::to_string(max)};
    return value.get<int>();
}

FullScreenCaps ReadCaps(const nlohmann::json& caps, FullScreenCaps fallback) {
    if (!caps.is_object()) throw ReadError{"\"caps\" must be an object"};
    return {.quietPlaySeconds = Seconds(caps, "quietPlaySeconds", fallback.quietPlaySeconds, 86400),
            .quietLevels = Count(caps, "quietLevels", fallback.quietLevels, 1250),
            .intervalSeconds = Seconds(caps, "intervalSeconds", fallback.intervalSeconds, 3600)};
}

std::vector<BannerSlot> ReadSlots(const nlohmann::json& list) {
    if (!list.is_array()) throw ReadError{"banner lists must be arrays"};
    std::vector<BannerSlot> slots;
    for (const nlohmann::json& entry : list) {
        // The object test must come first, because value() throws the library's own exception on
        // anything else. The null default turns a missing position into the same error as a wrong
        // one.
        const auto position = entry.is_object() && entry.value("position", nlohmann::json()).is_string()
                                  ? BannerPosNamed(entry["position"].get<std::string>())
                                  : std::nullopt;
        if (!position) throw ReadError{"a banner needs a \"position\": Top, Bottom, TopLeft, ..."};
        const auto tier = AdTierNamed(entry.value("tier", std::string("Default")));
        if (!tier) throw ReadError{"a banner's \"tier\" must be High, Medium or Default"};
        slots.push_back({*position, *tier});
    }
    return slots;
}

}  // namespace

const char* NameOf(AdKind kind) { return kKindNames[static_cast<int>(kind)]; }
const char* NameOf(AdTier tier) { return kTierNames[static_cast<int>(tier)]; }
const char* NameOf(BannerPos position) { return kPositionNames[static_cast<int>(position)]; }
std::optional<AdKind> AdKindNamed(std::string_view name) { return Named<AdKind>(kKindNames, name); }
std::optional<AdTier> AdTierNamed(std::string_view name) { return Named<AdTier>(kTierNames, name); }
std::optional<BannerPos> BannerPosNamed(std::string_view name) { return Named<BannerPos>(kPositionNames, name); }

// House adverts always fill at the default tier; the paying tiers answer slower and less often.
std::array<std::array<AdLoadRule, 3>, 6> HouseAdsSettings::DefaultLoading() {
    // The row runs High, Medium, Default, matching Index(AdTier), and every kind starts with it:
    // High answers after 2.5 seconds and fills half the time.
    const std::array<AdLoadRule, 3> tiers{{{2.5f, 0.5f}, {1.8f, 0.75f}, {1.2f, 1.0f}}};
    std::array<std::array<AdLoadRule, 3>, 6> loading;
    loading.fill(tiers);
    return loading;
}

bool HouseAdsSettings::Read(const nlohmann::json& settings, std::string& error) {
    if (!settings.is_object()) {
        error = "\"settings\" must be an object";
        return false;
    }
    try {
        // Fallbacks come from the current object, so reading a second time builds on the first
        // result instead of returning to the defaults.
        HouseAdsSettings read = *this;
        read.retrySeconds = Seconds(settings, "retrySeconds", retrySeconds, 3600);
        read.interstitialCloseDelay = Seconds(settings, "interstitialCloseDelay", interstitialCloseDelay, 60);
        read.rewardedVideoSeconds = Seconds(settings, "rewardedVideoSeconds", rewardedVideoSeconds, 120);
        read.rewardedInterstitialSeconds =
            Seconds(settings, "rewardedInterstitialSeconds", rewardedInterstitialSeconds, 120);
        read.musicVolumeWhileShowing = Seconds(settings, "musicVolumeWhileShowing", musicVolumeWhileShowing, 1);
        read.appOpenAwaySeconds = Seconds(settings, "appOpenAwaySeconds", appOpenAwaySeconds, 86400);
        if (settings.contains("caps")) read.caps = ReadCaps(settings["caps"], caps);
        if (settings.contains("loading")) {
            const nlohmann::json& loadingRules = settings["loading"];
            if (!loadingRules.is_object()) throw ReadError{"\"loading\" must be an object of kinds"};
            for (const auto& [kindName, tiers] : loadingRules.items()) {
                const auto kind = AdKindNamed(kindName);
                if (!kind || !tiers.is_object()) throw ReadError{"\"loading\": unknown kind \"" + kindName + "\""};
                for (const auto& [tierName, rule] : tiers.items()) {
                    const auto tier = AdTierNamed(tierName);
                    if (!tier) throw ReadError{"\"loading\": unknown tier \"" + tierName + "\""};
                    // The rule is its own fallback, so kinds, tiers and halves the file leaves out
                    // keep their values.
                    read.Rule(*kind, *tier) = ReadRule(rule, read.Rule(*kind, *tier));
                }
            }
        }
        // A list replaces the current one whole, unlike the loading rules, which merge; an empty
        // array leaves no banners of that sort.
        if (settings.contains("banners")) read.banners = ReadSlots(settings["banners"]);
        if (settings.contains("bigBanners")) read.bigBanners = ReadSlots(settings["bigBanners"]);
        *this = std::move(read);
        return true;
    } catch (const ReadError& e) {
        error = e.message;
        return false;
    }
}

}  // namespace platform

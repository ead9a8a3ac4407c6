#include "app/AdsCommand.h"

#include <cmath>

#include "app/Driver.h"
#include "platform/HouseAdsAdapter.h"

namespace app {

namespace {

using nlohmann::json;
using Error = Driver::Error;
using namespace platform;

const char* StateName(AdSlot::State state) {
    switch (state) {
        case AdSlot::State::Idle: return "idle";
        case AdSlot::State::Loading: return "loading";
        case AdSlot::State::Loaded: return "loaded";
        case AdSlot::State::NoFill: return "noFill";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new state lacks a name.
    return "";
}

// Settings are floats; the answer shows them as written (0.6, not 0.6000000238).
double Rounded(float value) { return std::round(static_cast<double>(value) * 1000) / 1000; }

// "advert" is present only for a loaded slot, since slot.advert is used as a catalogue index only
// then.
json SlotState(const HouseAdsAdapter& ads, const AdSlot& slot, AdLoadRule rule) {
    json state{{"state", StateName(slot.state)}, {"load", Rounded(rule.loadSeconds)}, {"fill", Rounded(rule.fillChance)}};
    if (slot.IsLoaded()) state["advert"] = ads.catalogue.At(slot.advert).id;
    return state;
}

json State(const HouseAdsAdapter& ads) {
    json loaded = json::object();
    for (AdKind kind : kAdKinds) {
        if (kind == AdKind::Banner || kind == AdKind::BigBanner) continue;
        for (AdTier tier : kAdTiers)
            loaded[NameOf(kind)][NameOf(tier)] = SlotState(ads, ads.Slot(kind, tier), ads.settings.Rule(kind, tier));
    }
    json banners = json::array();
    for (const auto& banner : ads.OwnedBanners()) {
        json entry = SlotState(ads, banner->load, ads.settings.Rule(banner->kind, banner->slot.tier));
        entry.update({{"position", NameOf(banner->slot.position)},
                      {"big", banner->kind == AdKind::BigBanner},
                      {"tier", NameOf(banner->slot.tier)},
                      {"shown", banner->IsShown()},
                      {"destroyed", banner->IsDestroyed()}});
        banners.push_back(entry);
    }
    json heldBack = json::object();
    for (AdKind kind : {AdKind::Interstitial, AdKind::AppOpen}) {
        const auto cap = ads.CapOn(kind);
        heldBack[NameOf(kind)] = cap ? json(HouseAdsAdapter::NameOf(*cap)) : json();
    }
    const json caps{{"playSeconds", Rounded(static_cast<float>(ads.playTime.Seconds()))},
                    {"heldBack", heldBack}};
    json showing;
    if (ads.IsShowing()) {
        const HouseAdCard& card = *ads.card;
        showing = {{"kind", NameOf(card.Kind())}, {"advert", card.AdvertId()}, {"remaining", Rounded(card.Remaining())},
                   {"closable", card.CanClose()}, {"asking", card.IsAsking()}, {"earned", card.Earned()}};
    }
    return {{"adapter", "house"},
            {"validDevice", AdvertisingAdapter::IsValidSDK()},
            {"videoAvailable", ads.IsVideoAvailable()},
            {"interstitialAvailable", ads.HasInterstitialAvailable()},
            {"loaded", loaded},
            {"banners", banners},
            {"caps", caps},
            {"showing", showing}};
}

AdKind KindField(const json& command) {
    const auto kind = AdKindNamed(Driver::StringField(command, "kind", 64));
    if (!kind) throw Error("\"kind\" must be one of Interstitial, Banner, BigBanner, RewardedVideo, "
                           "RewardedInterstitial, AppOpen");
    return *kind;
}

// Every field is checked before SetRule is called, so a rejected "set" changes no rule. An omitted
// tier, load or fill is passed on as an empty optional, so leaving out "tier" differs from naming
// Default.
void Set(HouseAdsAdapter& ads, const json& rule) {
    if (!rule.is_object()) throw Error("\"set\" must be an object with \"kind\" and \"load\" or \"fill\"");
    const AdKind kind = KindField(rule);
    std::optional<AdTier> tier;
    if (Driver::Has(rule, "tier")) {
        tier = AdTierNamed(Driver::StringField(rule, "tier", 16));
        if (!tier) throw Error("\"tier\" must be High, Medium or Default");
    }
    std::optional<float> load, fill;
    if (Driver::Has(rule, "load")) load = static_cast<float>(Driver::NumberField(rule, "load", 0, 600));
    if (Driver::Has(rule, "fill")) fill = static_cast<float>(Driver::NumberField(rule, "fill", 0, 1));
    if (!load && !fill) throw Error("\"set\" needs \"load\" (seconds) or \"fill\" (0 to 1)");
    ads.SetRule(kind, tier, load, fill);
}

// Both rewarded kinds make the same call, so the kind asked for does not pick between them;
// "showing" in the answer tells which one came up.
void Show(HouseAdsAdapter& ads, const json& command) {
    switch (KindField(command)) {
        case AdKind::Interstitial: ads.ShowInterstitial(); break;
        case AdKind::RewardedVideo:
        case AdKind::RewardedInterstitial: ads.ShowRewardedVideo(); break;
        case AdKind::AppOpen: ads.ShowAppOpen(); break;
        default: throw Error("banners show through the game (ShowSingleBanner), not through \"show\"");
    }
}

void Act(HouseAdsAdapter& ads, const json& command) {
    const std::string action = Driver::StringField(command, "action", 16);
    if (action == "show") return Show(ads, command);
    if (action != "finish" && action != "close") throw Error("\"action\" must be \"finish\", \"close\" or \"show\"");
    // Must come before the card is dereferenced below; "show" has already returned, as it needs no
    // advert on screen.
    if (!ads.IsShowing()) throw Error("no advert is showing");
    if (action == "finish") ads.card->Finish();
    else ads.card->CloseEarly();
}

json AdsCommandRun(const json& command) {
    auto* ads = dynamic_cast<HouseAdsAdapter*>(AdvertisingAdapter::Instance());
    const bool acts = Driver::Has(command, "action") || Driver::Has(command, "set");
    // The cast gives null for no adapter and for one of another type. A plain query still gets an
    // answer then, but a command that would change something fails instead of being silently
    // ignored.
    if (!ads) {
        if (acts) throw Error("no advertising adapter in this run (--ads off)");
        return {{"adapter", "off"}};
    }
    // Setting first lets one command change a rule and then show an advert. If the action then
    // throws, the new rule stays in place.
    if (Driver::Has(command, "set")) Set(*ads, command["set"]);
    if (Driver::Has(command, "action")) Act(*ads, command);
    return State(*ads);
}

}  // namespace

void AdsCommand::AddTo(Driver& driver) { driver.AddCommand("ads", AdsCommandRun); }

}  // namespace app

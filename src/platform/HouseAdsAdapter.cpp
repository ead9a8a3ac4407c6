/*
 * Plays the part of an advert network using a local catalogue: adverts load after a delay, by
 * chance, into one slot per full-screen kind and tier, and banners carry slots of their own.
 * Update drives these slots each frame. Show takes the best loaded slot, empties it, blocks input,
 * lowers the music and opens the card. When the card closes, its callback reaches EndOverlay,
 * which restores the music and leaves flags for the next Update to release input and raise reward
 * events. Interstitial and app-open adverts must first pass the frequency caps.
 */
#include "platform/HouseAdsAdapter.h"

#include <algorithm>
#include <sstream>
#include <tuple>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace platform {

namespace {

bool AtTopEdge(BannerPos position) {
    return position == BannerPos::Top || position == BannerPos::TopLeft || position == BannerPos::TopRight;
}

// The analytics value of a shown advert; interstitials are reported by the front.
const char* ShownValue(AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo: return "Rewarded";
        case AdKind::RewardedInterstitial: return "RewardedInterstitial";
        case AdKind::AppOpen: return "AppOpen";
        // Null tells Show to report nothing for this kind.
        default: return nullptr;
    }
}

// Compares field by field from the year down, so 23:59:59 on one day comes before 00:00:00 on the
// next.
bool Before(const engine::LocalDateTime& a, const engine::LocalDateTime& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

// Stream formatting leaves out trailing zeros: 2.0 gives "2" and 1.5 gives "1.5", where
// std::to_string would give "2.000000".
std::string Plain(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

engine::AudioOutput& Audio() { return engine::Engine::Current().GetBackend().Audio(); }

}  // namespace

HouseBanner& HouseAdsAdapter::AddBanner(BannerSlot slot, bool big, BannerParts parts) {
    // Each banner is a separate heap object, so the raw pointers handed to the position lists stay
    // valid when more banners are added.
    auto& banner = banners.emplace_back(
        std::make_unique<HouseBanner>(slot, big ? AdKind::BigBanner : AdKind::Banner, parts));
    (big ? BigBanners : Banners).push_back({slot.position, banner.get()});
    return *banner;
}

void HouseAdsAdapter::Awake() {
    AdvertisingAdapter::Awake();
    // Fill chances are drawn from this generator, so the same seed and the same order of answers
    // repeat the same draws.
    random.seed(engine::Engine::Current().Config().seed);
    playTime.Load();
    if (card) card->onClosed = [this](AdKind kind, bool earned) { EndOverlay(kind, earned); };
}

// --- loading --------------------------------------------------------------------------------

bool HouseAdsAdapter::IsFullScreen(AdKind kind) { return kind != AdKind::Banner && kind != AdKind::BigBanner; }

void HouseAdsAdapter::Update() {
    if (releaseInputDue) {
        releaseInputDue = false;
        // Passes the current state instead of a plain false, so input stays blocked if another
        // card has opened since the last one closed.
        engine::Input::SetBlocked(this, IsShowing());
    }
    // Counted only until the quiet start is over: past it the count decides nothing, and the store
    // is left unwritten.
    if (engine::Application::IsFocused() && !engine::Application::IsPaused() &&
        playTime.Seconds() < settings.caps.quietPlaySeconds)
        playTime.Count(engine::Time::RealDeltaTime());
    const double now = engine::Time::RealSinceStart();
    for (AdKind kind : kAdKinds)
        if (IsFullScreen(kind))
            for (AdTier tier : kAdTiers) Step(SlotOf(kind, tier), kind, tier, now);
    for (auto& banner : banners) StepBanner(*banner, now);
    // Runs after the slots have stepped, so the flags match this frame's loads before any reward
    // handler runs.
    RefreshRewardedInterFlags();
    if (rewardDue) {
        // Cleared before the handlers run, so a request they raise themselves is kept for the next
        // Update.
        rewardDue = false;
        OnRewardedVideoCompleted.Invoke();
    }
    if (closedEarlyDue) {
        closedEarlyDue = false;
        OnRewardedVideoClosedEarly.Invoke();
    }
}

// Idle asks (only on a valid device); a load answers after its time, filled by chance and only
// with a network; a no fill asks again after the retry pause.
void HouseAdsAdapter::Step(AdSlot& slot, AdKind kind, AdTier tier, double now) {
    const AdLoadRule& rule = settings.Rule(kind, tier);
    switch (slot.state) {
        case AdSlot::State::Idle:
            if (IsValidSDK()) slot = {AdSlot::State::Loading, now + rule.loadSeconds};
            break;
        case AdSlot::State::Loading: {
            if (now < slot.answerAt) break;
            // The draw comes before the network test, so each answer uses one random number
            // whether or not there is a connection. A chance of 0 never fills.
            const bool fills = std::uniform_real_distribution<float>(0, 1)(random) < rule.fillChance;
            if (fills && engine::Application::InternetReachable())
                slot = {AdSlot::State::Loaded, now, catalogue.Next(kind)};
            else
                slot = {AdSlot::State::NoFill, now + settings.retrySeconds};
            break;
        }
        case AdSlot::State::NoFill:
            if (now >= slot.answerAt) slot.state = AdSlot::State::Idle;
            break;
        // A loaded advert doesn't expire; it stays until Show uses it or SetRule resets the slot.
        case AdSlot::State::Loaded: break;
    }
}

void HouseAdsAdapter::StepBanner(HouseBanner& banner, double now) {
    // A loaded banner keeps its advert and asks for no other unless SetRule resets its load.
    if (banner.IsDestroyed() || banner.load.IsLoaded()) return;
    Step(banner.load, banner.kind, banner.slot.tier, now);
    if (!banner.load.IsLoaded()) return;
    // A top-edge banner that finishes loading during gameplay gets its advert but is told not to
    // appear yet. Without an isGameplay callback nothing is held back.
    const bool waits = AtTopEdge(banner.slot.position) && isGameplay && isGameplay();
    banner.Loaded(catalogue.At(banner.load.advert), !waits);
}

// These flags are copies of slot state, so whatever changes a rewarded interstitial slot must call
// this afterwards, as Update, SetRule and Show do.
void HouseAdsAdapter::RefreshRewardedInterFlags() {
    isRewardedInterHighLoaded = SlotOf(AdKind::RewardedInterstitial, AdTier::High).IsLoaded();
    isRewardedInterMediumLoaded = SlotOf(AdKind::RewardedInterstitial, AdTier::Medium).IsLoaded();
    isRewardedInterDefaultLoaded = SlotOf(AdKind::RewardedInterstitial, AdTier::Default).IsLoaded();
}

const AdSlot& HouseAdsAdapter::Slot(AdKind kind, AdTier tier) const {
    return slots[HouseAdsSettings::Index(kind)][HouseAdsSettings::Index(tier)];
}

// The first loaded tier in kAdTiers order wins, so that array's order is the order of preference.
std::optional<AdTier> HouseAdsAdapter::BestLoaded(AdKind kind) const {
    if (!IsValidSDK()) return std::nullopt;
    for (AdTier tier : kAdTiers)
        if (Slot(kind, tier).IsLoaded()) return tier;
    return std::nullopt;
}

// An empty tier means every tier, and an empty value leaves that part of the rule alone. Matching
// slots and banners start again from idle, so neither an advert already loaded nor a load timed
// under the old rule survives the change.
void HouseAdsAdapter::SetRule(AdKind kind, std::optional<AdTier> tier, std::optional<float> loadSeconds,
                              std::optional<float> fillChance) {
    for (AdTier each : kAdTiers) {
        if (tier && *tier != each) continue;
        AdLoadRule& rule = settings.Rule(kind, each);
        if (loadSeconds) rule.loadSeconds = *loadSeconds;
        if (fillChance) rule.fillChance = *fillChance;
        if (IsFullScreen(kind)) SlotOf(kind, each) = {};
        for (auto& banner : banners)
            if (banner->kind == kind && banner->slot.tier == each && !banner->IsDestroyed()) banner->load = {};
    }
    RefreshRewardedInterFlags();
}

// --- showing --------------------------------------------------------------------------------

bool HouseAdsAdapter::HasInterstitialAvailable() const {
    // Asks CapOn instead of HeldBack, so a mere query writes nothing to the log.
    return BestLoaded(AdKind::Interstitial) && !CapOn(AdKind::Interstitial);
}

bool HouseAdsAdapter::IsVideoAvailable() const {
    // Either kind will do, because ShowRewardedVideo falls back from one to the other.
    return BestLoaded(AdKind::RewardedVideo) || BestLoaded(AdKind::RewardedInterstitial);
}

// Returns screen pixels. Banners on the top edge share the same strip, so the tallest counts and
// not their sum: 50 canvas units at a scale of 2 take 100 pixels.
float HouseAdsAdapter::TopBannerSpace() const {
    if (!IsValidSDK()) return 0;  // nothing ever loads there
    float tallest = 0;
    for (const auto& banner : banners)
        if (AtTopEdge(banner->slot.position) && !banner->IsDestroyed())
            tallest = std::max(tallest, banner->Height());
    const auto* canvas = gameObject->GetComponent<engine::Canvas>();
    return tallest * (canvas ? canvas->ScaleFactor() : 1.0f);
}

void HouseAdsAdapter::KeepTopClear(float pixels) {
    topClearPixels = pixels;
    const auto* canvas = gameObject->GetComponent<engine::Canvas>();
    // Banners are placed in canvas units, so the pixels are divided by the scale: 90 pixels at 1.5
    // become 60 units.
    const float units = pixels / (canvas ? canvas->ScaleFactor() : 1.0f);
    for (const auto& banner : banners)
        if (AtTopEdge(banner->slot.position)) banner->Lower(units);
}

// The cleared strip counts only when a banner takes space: 40 pixels cleared above 100 of banner
// give 140, but with no banner the result is 0.
float HouseAdsAdapter::TopBannerFoot() const {
    const float space = TopBannerSpace();
    return space > 0 ? topClearPixels + space : 0;
}

bool HouseAdsAdapter::IsShowing() const { return card && card->IsShowing(); }

void HouseAdsAdapter::ShowInterstitial() {
    if (HeldBack(AdKind::Interstitial)) return;
    if (!Show(AdKind::Interstitial)) engine::Debug::Log("House ads: no interstitial loaded");
}

void HouseAdsAdapter::ShowRewardedVideo() {
    if (IsShowing()) return;
    const auto video = BestLoaded(AdKind::RewardedVideo);
    const auto inter = BestLoaded(AdKind::RewardedInterstitial);
    if (!video && !inter) {
        OnNoVideoAvailble.Invoke();
        return;
    }
    // Tiers compare by enum value and the lower one wins; on a tie the video is shown. The test of
    // inter comes first, so an empty optional is never read.
    Show(!inter || (video && *video <= *inter) ? AdKind::RewardedVideo : AdKind::RewardedInterstitial);
}

void HouseAdsAdapter::ShowAppOpen() {
    if (!HeldBack(AdKind::AppOpen)) Show(AdKind::AppOpen);
}

void HouseAdsAdapter::OnApplicationPause(bool paused) {
    if (paused) {
        // Saved here as well as on quitting, since a paused program may be ended without another
        // call.
        playTime.Save();
        pausedAt = engine::LocalClock::Now();
        return;
    }
    if (!pausedAt) return;
    const engine::LocalDateTime due =
        engine::LocalClock::AddSeconds(*pausedAt, static_cast<std::int64_t>(settings.appOpenAwaySeconds));
    // One pause can lead to at most one app-open advert; a resume with no recorded pause does
    // nothing.
    pausedAt.reset();
    // Reaching the due second is enough: paused at 10:00:00 with 30 s to be away, a return at
    // 10:00:30 asks for the advert.
    if (!Before(engine::LocalClock::Now(), due)) ShowAppOpen();
}

void HouseAdsAdapter::OnApplicationQuit() {
    playTime.Save();
}

// --- frequency caps -------------------------------------------------------------------------

// The adverts that interrupt the player unasked; a rewarded advert shows only when chosen.
bool HouseAdsAdapter::IsCapped(AdKind kind) {
    return kind == AdKind::Interstitial || kind == AdKind::AppOpen;
}

const char* HouseAdsAdapter::NameOf(Cap cap) {
    switch (cap) {
        case Cap::FirstMinutes: return "FirstMinutes";
        case Cap::FirstLevels: return "FirstLevels";
        case Cap::Interval: return "Interval";
    }
    return "";
}

// The first cap that applies is returned, so the order of the tests decides which reason HeldBack
// logs.
std::optional<HouseAdsAdapter::Cap> HouseAdsAdapter::CapOn(AdKind kind) const {
    if (!IsCapped(kind)) return std::nullopt;
    const FullScreenCaps& caps = settings.caps;
    if (playTime.Seconds() < caps.quietPlaySeconds) return Cap::FirstMinutes;
    // Without a completedLevels callback the count is 0, so this cap holds whenever quietLevels is
    // above zero.
    if (caps.quietLevels > 0 && (completedLevels ? completedLevels(caps.quietLevels) : 0) < caps.quietLevels)
        return Cap::FirstLevels;
    // Both capped kinds share this time. After an interstitial at 100 s with an interval of 60, an
    // app-open advert is held back until 160 s. Before the first one is shown the interval doesn't
    // apply.
    if (lastCappedShownAt && engine::Time::RealSinceStart() - *lastCappedShownAt < caps.intervalSeconds)
        return Cap::Interval;
    return std::nullopt;
}

// A held-back advert is no fill to the asker, as a network's; the log says why once per cap, not
// at every pause or level.
bool HouseAdsAdapter::HeldBack(AdKind kind) {
    const auto cap = CapOn(kind);
    if (!cap) return false;
    // Logged per cap and not per kind: once an interstitial has logged a cap, an app-open advert
    // held by the same one stays silent.
    bool& logged = capLogged[static_cast<std::size_t>(*cap)];
    if (!logged) {
        const FullScreenCaps& caps = settings.caps;
        const std::string why =
            *cap == Cap::FirstMinutes
                ? "in a new install's first " + Plain(caps.quietPlaySeconds / 60) + " minutes of play"
            : *cap == Cap::FirstLevels
                ? "before a new install's " + Plain(caps.quietLevels) + " completed levels"
                : "within " + Plain(caps.intervalSeconds) + " s of the last full-screen advert";
        engine::Debug::Log(std::string("House ads: no fill for the ") + platform::NameOf(kind) + ": none " +
                           why);
        logged = true;
    }
    return true;
}

// The shown slot asks for its next advert at once, as networks preload the next one.
bool HouseAdsAdapter::Show(AdKind kind) {
    const auto tier = BestLoaded(kind);
    if (!card || IsShowing() || !tier) return false;
    AdSlot& slot = SlotOf(kind, *tier);
    // Looked up before the slot is emptied, since the reset loses the advert's index. The
    // reference points into the catalogue, so it outlives the slot's contents.
    const HouseAd& ad = catalogue.At(slot.advert);
    slot = {};
    RefreshRewardedInterFlags();
    // Rewarded adverts don't restart the interval, so watching one never delays an interstitial.
    if (IsCapped(kind)) lastCappedShownAt = engine::Time::RealSinceStart();
    BeginOverlay();
    // An app-open advert gets the interstitial's delay too, but the card sets its length to 0 and
    // can be closed at once.
    const float seconds = kind == AdKind::RewardedVideo          ? settings.rewardedVideoSeconds
                          : kind == AdKind::RewardedInterstitial ? settings.rewardedInterstitialSeconds
                                                                 : settings.interstitialCloseDelay;
    card->Show(kind, ad, seconds);
    if (const char* value = ShownValue(kind); value && reportEvent) reportEvent("AdShown", value);
    return true;
}

void HouseAdsAdapter::BeginOverlay() {
    engine::Input::SetBlocked(this, true);
    releaseInputDue = false;
    // The volume must be read before it is lowered: 0.8 with a factor of 0.25 plays at 0.2 and
    // returns to 0.8. A second call before EndOverlay would save the lowered value; the IsShowing
    // test in Show prevents that.
    musicVolumeBefore = Audio().ChannelVolume(engine::AudioOutput::Channel::Music);
    Audio().SetChannelVolume(engine::AudioOutput::Channel::Music, musicVolumeBefore * settings.musicVolumeWhileShowing);
}

// The input comes back at the next frame, so the release that closed the card reaches no one
// beneath it; the reward and early-close events are raised at the adapter's next step.
void HouseAdsAdapter::EndOverlay(AdKind kind, bool earned) {
    Audio().SetChannelVolume(engine::AudioOutput::Channel::Music, musicVolumeBefore);
    releaseInputDue = true;
    // Interstitial and app-open adverts owe no reward, so closing them raises neither event.
    if (kind != AdKind::RewardedVideo && kind != AdKind::RewardedInterstitial) return;
    (earned ? rewardDue : closedEarlyDue) = true;
}

void HouseAdsAdapter::OnDestroy() {
    engine::Input::SetBlocked(this, false);  // also when a closed card's release was still due
    // Needed only while a card is open; after a normal close EndOverlay has already put the volume
    // back.
    if (IsShowing()) Audio().SetChannelVolume(engine::AudioOutput::Channel::Music, musicVolumeBefore);
    AdvertisingAdapter::OnDestroy();
}

}  // namespace platform

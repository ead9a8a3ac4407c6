#include "economy/VideoShop.h"

#include <array>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "services/AdsManager.h"
#include "shared/AppController.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"

namespace economy {

using MyFunctions::MyPrefsValues;
using engine::PlayerPrefs;
namespace Keys = MyFunctions::PrefsKeys;

namespace {
constexpr std::array<VideoShop::Offer, 5> kOffers{{
    {5, 4, 100},
    {10, 9, 250},
    {15, 14, 500},
    {20, 19, 750},
    {30, 29, 1000},
}};
}  // namespace

const VideoShop::Offer* VideoShop::FindOffer(int size) {
    for (const Offer& offer : kOffers)
        if (offer.size == size) return &offer;
    return nullptr;
}

void VideoShop::ResetStaticsToProgramStart() { currentVideoCounter = 0; }

VideoShop::VideoShop() {
    for (const Offer& offer : kOffers)
        BindMethod("WatchVideo" + std::to_string(offer.size), [this, size = offer.size] { WatchVideo(size); });
}

// Owned by the panel's object: a panel built again with its scene adds its own, never a second one.
void VideoShop::Start() {
    using services::AdsManager;
    AdsManager::AddRewardPayer(AdsManager::Reward::VideoCoins, *this, shared::AppController::isFromInAppVideo,
                               [] { PayVideoCoins(); }, AdsManager::Standing::StandIn);
    platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    if (!adapter || actionOnVideoNotReady) return;
    actionOnVideoNotReady = adapter->OnNoVideoAvailble.AddListener(gameObject, [this] { VideoNotAvailbleDialogue(); });
}

// The panel covers the letter wheel where the play scene opens it. A reward closes the play
// scene's coins dialogue, which lets tracing go on, so the open panel holds it off every frame.
void VideoShop::OnEnable() { shared::AppController::canMakeLine = false; }
void VideoShop::Update() {
    shared::AppController::canMakeLine = false;
    if (coinText) coinText->text = std::to_string(MyPrefsValues::GetCoins());
}
void VideoShop::OnDisable() { shared::AppController::canMakeLine = true; }

// With no play scene open there is no burst or dialogue to show, but the coins are still paid and
// the flag cleared: a kept flag would pay again on the next video. Over the play scene its
// controller pays instead.
void VideoShop::PayVideoCoins() {
    engine::Debug::Log("Video reward: no play scene open; " + std::to_string(shared::AppController::videoCoins) +
                       " coins go to the balance without the coin burst");
    shared::AppController::updateCoins = true;
    MyPrefsValues::AddCoins(shared::AppController::videoCoins);
    shared::AppController::isFromInAppVideo = false;
}

void VideoShop::WatchVideo(int videoCount) {
    if (FindOffer(videoCount)) currentVideoCounter = videoCount;
    if (PlayerPrefs::GetInt(Keys::VideoOfferKey(videoCount)) >= videoCount) return;
    if (!engine::Application::InternetReachable()) {
        noInternetDialogue->SetActive(true);
        return;
    }
    platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    if (!adapter || !adapter->IsVideoAvailable()) return;
    shared::AppController::isFromInAppVideo = true;
    CountWhenRewarded(*adapter);
    if (services::AdsManager* ads = services::AdsManager::Instance()) ads->ShowRewardedVideo();
}

// One count per video watched to its reward: the listeners go with the reward, or with a video
// that ends without one, so a later video started elsewhere never counts here.
void VideoShop::CountWhenRewarded(platform::AdvertisingAdapter& adapter) {
    StopCounting();
    countingListeners = {
        {{&adapter.OnRewardedVideoCompleted, adapter.OnRewardedVideoCompleted.AddListener(gameObject, [this] {
              StopCounting();
              GiveReward();
          })},
         {&adapter.OnRewardedVideoClosedEarly,
          adapter.OnRewardedVideoClosedEarly.AddListener(gameObject, [this] { StopCounting(); })},
         {&adapter.OnNoVideoAvailble, adapter.OnNoVideoAvailble.AddListener(gameObject, [this] { StopCounting(); })}}};
}

// The adapter outlives every panel, so its events are still there to remove from.
void VideoShop::StopCounting() {
    for (auto& [event, id] : countingListeners)
        if (event) event->RemoveListener(id);
    countingListeners = {};
}

void VideoShop::GiveReward() {
    const Offer* offer = FindOffer(currentVideoCounter);
    if (!offer) return;
    const std::string key = Keys::VideoOfferKey(offer->size);
    const int counted = PlayerPrefs::GetInt(key);
    if (counted < offer->countedBeforePay) {
        PlayerPrefs::SetInt(key, counted + 1);
        return;
    }
    shared::AppController::updateCoins = true;
    MyPrefsValues::AddCoins(offer->payout);
    PlayerPrefs::SetInt(key, 0);
}

void VideoShop::VideoNotAvailbleDialogue() {
    engine::Debug::Log("shown no video");
    noVideoAvailableDialogue->SetActive(true);
}

}  // namespace economy

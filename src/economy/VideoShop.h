#pragma once
// The video offer panel: five offers that pay a bonus after 5, 10, 15, 20 or 30 rewarded videos.
// Each video also pays the reward dispatcher's 50 coins; GiveReward counts it towards the offer
// whose button started it, once per video watched to its reward.
#include <array>
#include <optional>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "platform/AdvertisingAdapter.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace economy {

class VideoShop : public engine::Behaviour {
public:
    struct Offer {
        int size;              // also the name of its progress key
        int countedBeforePay;  // videos counted before the payout
        int payout;            // coins
    };
    static const Offer* FindOffer(int size);  // null for a size that is no offer

    static inline int currentVideoCounter = 0;  // the size of the offer whose video was started last
    static void ResetStaticsToProgramStart();

    engine::GameObject* noInternetDialogue = nullptr;
    engine::GameObject* noVideoAvailableDialogue = nullptr;
    engine::Text* coinText = nullptr;  // may be absent: a balance label kept current while the panel is open
    std::optional<engine::ListenerId> actionOnVideoNotReady;

    VideoShop();

    void Start() override;
    void OnEnable() override;   // nothing is traced beneath the open panel
    void Update() override;
    void OnDisable() override;

    void WatchVideo(int videoCount);  // an offer's watch button
    static void GiveReward();         // counts one watched video of the current offer; pays when complete
    void VideoNotAvailbleDialogue();

private:
    static void PayVideoCoins();
    void CountWhenRewarded(platform::AdvertisingAdapter& adapter);
    void StopCounting();

    // While an offer's video shows: GiveReward on its reward, and the removal of all three when it
    // ends unrewarded or cannot be shown.
    std::array<std::pair<engine::Event<>*, engine::ListenerId>, 3> countingListeners{};
};

}  // namespace economy

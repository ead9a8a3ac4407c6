#pragma once
// The full-screen house advert on the adapter's own canvas: an interstitial whose close button
// appears after a delay, a rewarded video or rewarded interstitial with its countdown, progress
// bar and a close button that first asks whether to give up the reward, and the app-open card.
// Its parts are scene content; it tells its owner when it closes and whether the reward was earned.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "platform/HouseAdCatalogue.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace platform {

struct AdCardParts {
    engine::GameObject* root = nullptr;        // scrim and card; inactive while nothing shows
    engine::Image* stage = nullptr;            // the advert's colour behind its picture
    engine::Transform* pictureFrame = nullptr; // moves slowly while a video plays
    engine::Image* picture = nullptr;
    engine::Text* title = nullptr;
    engine::Text* text = nullptr;
    engine::RectTransform* badgePill = nullptr;  // narrow for "Ad", wide for the countdown
    engine::Text* badge = nullptr;             // "Ad", "Reward in 12 s", "Reward earned"
    engine::GameObject* progressBar = nullptr;
    engine::Image* progressFill = nullptr;
    engine::Button* close = nullptr;
    engine::Text* closeWait = nullptr;         // the seconds until an interstitial can be closed
    engine::GameObject* action = nullptr;      // the button that opens the advert's link
    engine::Text* actionLabel = nullptr;
    engine::GameObject* confirm = nullptr;     // "give up the reward?" with its two buttons
    engine::GameObject* noOpenerNotice = nullptr;  // shown when the link cannot be opened here
};

class HouseAdCard : public engine::Behaviour {
public:
    HouseAdCard();

    AdCardParts parts;
    std::function<void(AdKind kind, bool earned)> onClosed;  // after the card has gone

    // Shows ad as a full-screen advert of kind; seconds is the close delay of an interstitial or
    // the length of a rewarded advert (unused for app-open).
    void Show(AdKind kind, const HouseAd& ad, float seconds);
    bool IsShowing() const { return showing; }
    AdKind Kind() const { return kind; }
    const std::string& AdvertId() const { return advertId; }
    float Remaining() const;      // seconds left of the countdown (0 once earned or closable)
    bool CanClose() const;        // the close button shows
    bool IsAsking() const { return asking; }  // the give-up question is open
    bool Earned() const { return earned; }

    void CloseAdvert();   // the close button: closes, or asks first while a reward is still owed
    void KeepWatching();  // "keep watching": the question goes, the countdown goes on
    void GiveUpReward();  // "close video": closes without the reward
    void OpenAdvert();    // the action button: the advert's link (a notice where none opens)
    void Finish();        // runs the advert to its end and closes it (the reward, if any, is earned)
    void CloseEarly();    // closes at once without any reward

    void Update() override;

private:
    bool IsRewarded() const { return kind == AdKind::RewardedVideo || kind == AdKind::RewardedInterstitial; }
    bool IsWatched() const;  // the card is in front of the player: the countdown runs
    void Refresh();
    void SetText(engine::Text* label, const std::string& text);
    void Close(bool rewardEarned);

    AdKind kind = AdKind::Interstitial;
    std::string advertId, link;
    float elapsed = 0, length = 0;
    bool showing = false, asking = false, earned = false;
};

}  // namespace platform

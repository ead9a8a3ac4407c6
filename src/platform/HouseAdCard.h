#pragma once
// The full-screen house advert on the adapter's own canvas: an interstitial whose close button
// appears after a delay, a rewarded video or rewarded interstitial with its countdown, progress
// bar and a close button that first asks whether to give up the reward, and the app-open card.
// Each advert with a scene plays it in place of its still picture. Its parts are scene content;
// it tells its owner when it closes and whether the reward was earned.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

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

// One moving layer of an advert's scene: it sways about its home place (or hops up from it),
// turns steadily and breathes in size; it stands still at home under reduced motion.
struct AdLayerMotion {
    engine::RectTransform* layer = nullptr;
    glm::vec2 home{0.0f};        // its anchored position at rest
    glm::vec2 sway{0.0f};        // canvas units either side (or up, for a hop)
    float period = 2;            // seconds for one sway there and back
    float phase = 0;             // 0..1 of a period at the start
    bool hop = false;            // bounces up from home instead of swaying through it
    float degreesPerSecond = 0;  // a steady turn
    float breathe = 0;           // the share of its size it grows and shrinks by
};

// A short animated scene in place of an advert's still picture.
struct AdScene {
    std::string advertId;
    engine::GameObject* root = nullptr;  // inactive unless its advert shows
    std::vector<AdLayerMotion> layers;
};

struct AdCardParts {
    engine::GameObject* root = nullptr;        // scrim and card; inactive while nothing shows
    engine::RectTransform* content = nullptr;  // the stage, texts and action: lowered when no action shows
    float contentDrop = 0;                     // canvas units, where the advert has no action
    engine::Image* stage = nullptr;            // the advert's colour behind its picture
    engine::Image* glow = nullptr;             // the same colour's soft light over the dark behind it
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
    std::vector<AdScene> scenes;                   // by advert; an advert without one shows its picture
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
    void ShowScene(const std::string& id);  // the advert's scene, else its still picture
    void ShowAction(bool shown);
    void Animate(float seconds);            // the scene's layers and the video's breathing frame
    void SetText(engine::Text* label, const std::string& text);
    void Close(bool rewardEarned);

    AdKind kind = AdKind::Interstitial;
    std::string advertId, link;
    float elapsed = 0, length = 0;
    float sceneSeconds = 0;
    AdScene* scene = nullptr;  // the shown advert's, in parts.scenes
    bool showing = false, asking = false, earned = false;
};

}  // namespace platform

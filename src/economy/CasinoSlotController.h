#pragma once
// The daily gift panel inside the daily reward dialogue: one free spin of the lucky wheel per
// opening of the reward, the prize credited when the wheel signals it, further spins for a
// rewarded video, and the reward timer's next period once the panel is closed after a spin.
// The panel, the wheel, the timer and the reward dispatcher talk through class-wide flags.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/Behaviour.h"
#include "engine/StateRegistry.h"

namespace engine {
class Animator;
class GameObject;
class Text;
struct AudioClip;
}  // namespace engine

namespace shared {
class SceneUi;
}  // namespace shared

namespace economy {

class CasinoSlotController : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // --- class-wide state ---
    static inline int rewardedCoins = 0;          // the prize of the last spin
    static inline bool spinNow = false;           // a spin was asked for, or an extra-spin video completed
    static inline bool isFromCasinoSlot = false;  // a rewarded video was started here for an extra spin
    static inline bool showResult = false;        // the wheel's signal that the prize may be credited
    static CasinoSlotController* instance();  // the live panel, or null
    static void ResetStaticsToProgramStart();

    // --- scene content ---
    engine::Text* coinText = nullptr;          // its object's animator has the trigger "CoinPopAnim"
    engine::Text* coinTextGameplay = nullptr;  // may be absent
    engine::Text* prizeText = nullptr;         // may be absent: the prize just credited, as "+250"
    engine::GameObject* spinBttn = nullptr;
    engine::GameObject* extraSpinBttn = nullptr;
    Clip spinBtn, spinWheel;
    engine::GameObject* coinsParticles = nullptr;
    engine::GameObject* dailyGiftPanel = nullptr;
    engine::GameObject* watchVideoDialogue = nullptr;
    engine::GameObject* noInternetDialogue = nullptr;
    engine::GameObject* noVideoDialogue = nullptr;
    engine::GameObject* closeButton = nullptr;
    engine::Animator* glowAniamtor = nullptr;  // bool "Spinning"

    // --- state set by code ---
    bool hasSpinned = false;  // a prize was credited since the panel was last activated
    bool canSpin = true;
    bool prizePending = false;  // a spin has started and its prize is not credited yet: nothing closes the panel
    shared::SceneUi* uiController = nullptr;

    CasinoSlotController();

    void Awake() override;
    void Start() override;  // pays the extra-spin video's reward from then on
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void SpinBttn();              // the free-spin button
    void OpenVidoeAskDialogue();  // shows the extra-spin offer
    void ExtraSpinBttn();         // asks for a rewarded video to earn an extra spin
    void SkipExtraVideo();        // does nothing
    void CloseBttn();             // closes the panel; refused from a spin's start until its prize is credited
    void ShowGivenNumber();       // credits and shows the prize
    void AddCoinsRewarded();      // after a spin: the timer's next period, the dialogue's container hidden

    nlohmann::json Snapshot() const;  // plain data for the automation driver

private:
    void BindOperations();
    void CoinPop();

    engine::StateRegistry::Handle stateEntry;
};

}  // namespace economy

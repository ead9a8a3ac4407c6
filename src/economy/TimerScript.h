#pragma once
// The main menu's reward button: a countdown of one period (24 hours unless the scene sets
// another) that survives restarts. When it has run out, a press opens the daily reward dialogue;
// while it runs, a press offers a rewarded video that opens the dialogue at once. The counting
// state is class-wide so that the daily gift panel and the reward dispatcher can read and change it.
//
// Time away from the menu is credited when the timer is created, from the stamp that SetTime
// writes: the whole date and time under "LastDateTime" (the real time that passed), with the
// time-of-day stamp "LastTime" still written for builds that only read that one. Each counting
// frame writes the whole stamp beside the elapsed time, so the stored pair always tells one moment
// and time is counted once however the menu ends (a scene change, a kill).
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/StateRegistry.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace economy {

class TimerScript : public engine::Behaviour {
public:
    // --- class-wide state ---
    static TimerScript* instance();  // the live timer, or null
    static inline float totalTime = 86400;  // seconds in one period
    // Seconds elapsed in the current period. A double: a float's step above 32768 s would eat part
    // of every frame's time. The store keeps it as a float, which only rounds it.
    static inline double currentTimer = 0;
    static inline bool isTimerOn = false;
    static inline bool OpenDailyReward = false;       // open the daily reward dialogue next frame
    static inline bool isFromMainMenu = false;        // a rewarded video was started from this timer
    static inline bool dailyGiftStartPoping = false;  // re-evaluate the attention animation next frame
    static void ResetStaticsToProgramStart();

    // --- scene content ---
    float rewardTimeHours = 24;
    engine::GameObject* dailyRewardDialogue = nullptr;
    engine::GameObject* watchVideoDialogue = nullptr;
    engine::GameObject* noInternetDialogue = nullptr;
    engine::GameObject* noVideoAvailableDialogue = nullptr;

    // --- state set by code ---
    engine::Text* myTimerText = nullptr;  // child index 3 of the timer's object
    engine::Button* myBttn = nullptr;
    engine::Animator* myAnimator = nullptr;  // enabled: the button's attention animation
    float timeDifference = 0;                // seconds credited at creation
    std::optional<engine::ListenerId> actionOnVideoNotReady;

    TimerScript();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void SetTime();              // stamps the present: "LastTime" (time of day) and "LastDateTime"
    static int GetCurrentTime();        // the local time of day in seconds
    static int GetLastTime();           // the stored "LastTime", 0 when absent
    static std::string FormatTheTime(std::int64_t totalSeconds);  // the countdown text

    void OpenRewardQuest();      // the reward button
    void WatchAddToOpenQuest();  // the watch-video dialogue's confirm button
    void OpenQuestDialogue();    // opens the daily reward dialogue and grants its free spin
    void SetHasSpinnedPrefs();   // restarts the period from now once the panel has paid a prize
    void VideoNotAvailbleDialogue();
    void TimerOn();  // one counting step

    nlohmann::json Snapshot() const;  // plain data for the automation driver

private:
    float CreditedTime() const;
    static void StoreElapsed(double elapsed);
    void SetAttention(bool on);
    void BindOperations();

    engine::StateRegistry::Handle stateEntry;
};

}  // namespace economy

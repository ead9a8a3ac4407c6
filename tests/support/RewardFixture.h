#pragma once
// The real menu and play scenes with the house-ads adapter (rewarded videos load at once and
// always fill; no other advert fills, so nothing else covers the screen), the network up and the
// local clock fixed, for the daily reward loop and the video rewards.
#include <filesystem>
#include <string>

#include "economy/CasinoSlotController.h"
#include "economy/TimerScript.h"
#include "platform/HouseAdsAdapter.h"
#include "support/PlayFixture.h"
#include "support/ScratchFolder.h"

// How a run of the program ends: through the quit notices, or killed after a frame.
enum class RunEnd { Quit, Kill };

class RewardFixture : public PlayFixture {
protected:
    RewardFixture();
    ~RewardFixture() override;

    void RunOnDisk();  // from here on the program runs over a real store on disk, a new start of it
    // Ends this run (the quit notices, or killed after its last frame) and starts the program again
    // over what it left on disk, the clock secondsAway later.
    void Restart(RunEnd how, double secondsAway);

    void SetClock(const std::string& at);  // "YYYY-MM-DDTHH:MM:SS"
    void OpenMenu();                       // loads "MenuScene" and lets its dialogues settle
    void GoHome();                         // from the play scene through the pause dialogue's home button

    economy::TimerScript& Timer() const { return *economy::TimerScript::instance(); }
    economy::CasinoSlotController* Panel() const { return economy::CasinoSlotController::instance(); }
    std::string TimerLabel() const;  // the countdown as shown; empty when hidden
    bool Attention() const;          // the reward button's attention animation runs
    bool Shown(const std::string& objectPath) const;  // the object at this path is active in the scene
    int Pref(const std::string& key) const;
    std::vector<std::string> TakeEvents();  // "key/value" of each analytics event since the last take

    void WatchVideo();       // the showing video runs to its end; the adapter pays at its next step
    void CloseVideoEarly();  // the close button, then "close video" at the give-up question
    bool VideoShowing() const { return adapter->IsShowing(); }
    void SetVideoFill(bool fills);  // whether rewarded videos load from now on

    platform::HouseAdsAdapter* adapter = nullptr;

private:
    void InstallAdapter();  // the house ads with rewarded videos that always fill
    void StartRun(const std::filesystem::path& dataDir);

    ScratchFolder disk;
    std::filesystem::path runDir;  // the data folder of the run going on; empty while in memory
    int kills = 0;
};

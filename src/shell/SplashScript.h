#pragma once
// The splash: counts application starts (the first one grants the starting coins) and moves on
// to the main menu after three seconds.
#include "engine/Behaviour.h"

namespace shell {

class SplashScript : public engine::Behaviour {
public:
    SplashScript();
    static constexpr int kStartingCoins = 200;
    void Start() override;
    void LoadMenu();
};

}  // namespace shell

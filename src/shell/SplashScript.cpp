/*
 * Grants first-start coins, counts the start and loads scene 1 through a delayed call by bound
 * name.
 */
#include "shell/SplashScript.h"

#include "engine/Engine.h"
#include "shared/MyPrefsValues.h"
#include "util/Saturating.h"

namespace shell {

using MyFunctions::MyPrefsValues;

SplashScript::SplashScript() { BindMethod("LoadMenu", [this] { LoadMenu(); }); }

void SplashScript::Start() {
    // Must come before the increment, or the first start would read 1 and get no coins.
    if (MyPrefsValues::GetGamesPlayCount() == 0) MyPrefsValues::SetCoins(kStartingCoins);
    MyPrefsValues::SetGamesPlayedCount(MyFunctions::SaturatingAdd(MyPrefsValues::GetGamesPlayCount(), 1));
    Invoke("LoadMenu", 3);
}

void SplashScript::LoadMenu() { engine::Engine::Current().scenes.LoadSceneAsync(1); }

}  // namespace shell

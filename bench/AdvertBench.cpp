// A play-scene frame with the house-ads adapter, without and with a full-screen advert showing
// (a rewarded video counting down): game and engine time, headless, in the same run. The frame
// without the advert is the yardstick of the one with it: the budget is 1 ms more.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/HouseAdsAdapter.h"
#include "scenes/HouseAdsContent.h"
#include "scenes/SceneList.h"

namespace {

// Arg 0: no advert; arg 1: a rewarded video showing over the same play scene, whose plain frame
// is arg 0's.
void BM_PlayFrameWithAdapter(benchmark::State& state) {
    const bool advertShowing = state.range(0) != 0;
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920)));
    scenes::RegisterScenes(engine.scenes);
    engine::PlayerPrefs::SetInt("Chapter ", 200);
    engine::PlayerPrefs::SetInt(" Level ", 3);
    platform::HouseAdsSettings settings;
    auto catalogue = scenes::HouseAdsContent::LoadCatalogue(settings);
    if (!catalogue) {
        state.SkipWithError("the house-ads catalogue does not load");
        return;
    }
    settings.rewardedVideoSeconds = 100000;  // the video keeps counting down for the whole run
    platform::HouseAdsAdapter* ads = scenes::HouseAdsContent::Build(std::move(settings), std::move(*catalogue));
    engine.scenes.LoadScene("GamePlay");
    engine.RunFrames(240);  // the wheel settles and every advert has loaded
    if (advertShowing) ads->ShowRewardedVideo();
    if (advertShowing != ads->IsShowing()) {
        state.SkipWithError("the video did not show");
        return;
    }
    for (auto _ : state) engine.Step();
    state.SetLabel(advertShowing ? "rewarded video showing; plain: the frame with no advert (/0)"
                                 : "no advert showing: the plain frame of /1");
}
BENCHMARK(BM_PlayFrameWithAdapter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// Every screen's frame in SDL's software renderer at 1080 x 1920, as a window without a GPU
// draws it, beside the least any frame can cost: the plain program copies that frame's own
// pixels, read back once, as one opaque screen-sized texture. ratio = game ms / plain ms.
// The engine steps between samples, untimed, so moving screens draw a new frame each time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SideBySide.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MotionSettings.h"
#include "engine/PlayerPrefs.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "play/ChapterMoment.h"
#include "play/GameController.h"
#include "play/PlayFeedback.h"
#include "scenes/SceneList.h"

namespace {

constexpr glm::ivec2 kScreen{1080, 1920};

// A screen-sized surface with SDL's software renderer on it: the game draws its frames there, and
// the plain program copies one texture holding the pixels of the game's first frame.
class SoftwareScreen {
public:
    SoftwareScreen() { drawer = engine::SdlRenderer::Create(renderer, &error); }
    ~SoftwareScreen() {
        if (plain) SDL_DestroyTexture(plain);
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(pixels);
    }
    void KeepFrame() {
        plain = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
    }
    void CopyFrame() { SDL_RenderCopy(renderer, plain, nullptr, nullptr); }

    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, kScreen.x, kScreen.y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(pixels);
    std::string error;
    std::unique_ptr<engine::SdlRenderer> drawer;  // null, with the error, when it cannot start
    SDL_Texture* plain = nullptr;
};

// A screen: how it is reached, and what moves it on between frames (a frame step at least).
struct Screen {
    std::function<void(engine::Engine&)> open;
    std::function<void(engine::Engine&, std::size_t frame)> advance;
};

void Step(engine::Engine& engine, std::size_t) { engine.Step(); }

void OpenScene(engine::Engine& engine, const std::string& scene) {
    engine.scenes.LoadScene(scene);
    engine.RunFrames(120);
}

void OpenLatePlay(engine::Engine& engine) {
    engine::PlayerPrefs::SetInt("Chapter ", 200);  // seven letters, six rows
    engine::PlayerPrefs::SetInt(" Level ", 3);
    OpenScene(engine, "GamePlay");
}

// The finger held on the wheel, sliding from tile to tile and round again.
void Trace(engine::Engine& engine, std::size_t frame) {
    const nlohmann::json wheel = play::GameController::instance()->WheelSnapshot();
    const auto& tile = wheel[(frame / 4) % wheel.size()];
    const glm::vec2 at(tile["screen"][0], tile["screen"][1]);
    const auto phase = frame == 0 ? engine::PointerEvent::Phase::Down : engine::PointerEvent::Phase::Move;
    engine.BackendAs<engine::HeadlessBackend>()->QueuePointer({phase, at});
    engine.Step();
}

void OpenLevelComplete(engine::Engine& engine) {
    OpenLatePlay(engine);
    play::GameController::instance()->LevelComplete();
    engine.RunFrames(60);
    play::GameController::instance()->feedback->CelebrateLevel(false);
    engine.RunFrames(120);
}

// The card closes and springs open again, its star pops and the confetti flies, over and over.
void Celebrate(engine::Engine& engine, std::size_t frame) {
    play::GameController& game = *play::GameController::instance();
    if (frame % 60 == 0) {
        game.levelCompleteDialogue->SetTrigger("Show");
        game.feedback->CelebrateLevel(false);
    }
    engine.Step();
}

// A band's last chapter cleared: its moment over the level's card, the next band's landscape
// fading in behind the dim, shown again once it ends.
void ChapterMoment(engine::Engine& engine, std::size_t frame) {
    if (frame % 240 == 0) play::GameController::instance()->feedback->chapterMoment->Show(200, 201);
    engine.Step();
}

const std::map<std::string, Screen>& Screens() {
    static const std::map<std::string, Screen> screens{
        {"Menu", {[](engine::Engine& e) { OpenScene(e, "MenuScene"); }, Step}},
        {"ChapterMap", {[](engine::Engine& e) { OpenScene(e, "LevelSelection"); }, Step}},
        {"PlayAtRest", {OpenLatePlay, Step}},
        // The scenery held still (as under reduced motion), so its layers stay one kept picture.
        {"PlayAtRestStillScenery",
         {[](engine::Engine& e) {
              OpenLatePlay(e);
              engine::MotionSettings::SetReduced(true);  // after the scene's own settings are applied
              e.RunFrames(2);
          },
          Step}},
        {"PlayWhileTracing", {OpenLatePlay, Trace}},
        {"PauseDialogue",
         {[](engine::Engine& e) {
              OpenLatePlay(e);
              play::GameController::instance()->ShowPausedDialogue();
              e.RunFrames(60);
          },
          Step}},
        {"LevelCompleteSettled", {OpenLevelComplete, Step}},
        {"LevelCompleteAnimating", {OpenLevelComplete, Celebrate}},
        {"ChapterMoment", {OpenLevelComplete, ChapterMoment}},
        {"DailyCalendar",
         {[](engine::Engine& e) {
              OpenScene(e, "MenuScene");
              engine::GameObject::Find("DailyCalendarButton")->GetComponent<engine::Button>()->Click();
              e.RunFrames(60);
          },
          Step}},
    };
    return screens;
}

void BM_ScreenFrameSoftware_vs_OneCopy(benchmark::State& state, const std::string& name) {
    const Screen& screen = Screens().at(name);
    auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(kScreen));
    scenes::RegisterScenes(engine->scenes);
    screen.open(*engine);
    SoftwareScreen target;
    if (!target.drawer) return state.SkipWithError(target.error.c_str());
    target.drawer->DrawFrame(*engine);  // caches warm, as in a running game
    target.KeepFrame();
    SideBySide compare;
    std::size_t frame = 0;
    for (auto _ : state) {
        screen.advance(*engine, frame++);
        compare.Sample(state, [&] { target.drawer->DrawFrame(*engine); }, [&] { target.CopyFrame(); });
    }
    compare.Report(state, "ms", 1e3);
    engine::MotionSettings::SetReduced(false);
}

const bool registered = [] {
    for (const auto& [name, screen] : Screens())
        benchmark::RegisterBenchmark(("BM_ScreenFrameSoftware_vs_OneCopy/" + name).c_str(),
                                     BM_ScreenFrameSoftware_vs_OneCopy, name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

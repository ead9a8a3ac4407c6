// Software frames at 1080 x 1920, render only (no PNG), beside plain SDL programs doing the
// same work: the SDL calls the game made for the frame, replayed; for text, SDL2_ttf rendering
// the same labels as the game renders them. ratio = game ms / plain ms.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameReplay.h"
#include "SdlCallRecorder.h"
#include "SideBySide.h"
#include "SoftwareTarget.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/FileBytes.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "play/GameController.h"
#include "play/PlayFeedback.h"
#include "scenes/SceneList.h"

namespace {

constexpr glm::ivec2 kScreen{1080, 1920};

std::unique_ptr<engine::Engine> HeadlessEngine() {
    return std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(kScreen));
}

// The real scene of that name for a player at a late level (seven letters, six rows), its fade
// cleared.
std::unique_ptr<engine::Engine> LateScene(const std::string& scene) {
    auto engine = HeadlessEngine();
    scenes::RegisterScenes(engine->scenes);
    engine::PlayerPrefs::SetInt("Chapter ", 200);
    engine::PlayerPrefs::SetInt(" Level ", 3);
    engine->scenes.LoadScene(scene);
    engine->RunFrames(90);
    return engine;
}

std::unique_ptr<engine::Engine> LatePlayScene() { return LateScene("GamePlay"); }

// The game's software frame of the engine as it stands, drawn again and again (its caches full,
// as in a running game), beside a bare SDL program that makes the SDL calls the game made for
// that frame (recorded from it), in the same order, on the same software renderer and surface
// (where the two draw into is no part of the difference), with textures of its own of the same
// pixels and state, made beforehand: the game's cost over the drawing it asks SDL for.
// Counters: the calls and textures of the frame.
void CompareWithReplay(benchmark::State& state, engine::Engine& engine) {
    SoftwareTarget target(kScreen);
    std::string error;
    auto drawer = engine::SdlRenderer::Create(target.renderer, &error);
    if (!drawer) return state.SkipWithError(error.c_str());
    const RecordedFrame frame =
        SdlCallRecorder::RecordSettled(target.renderer, [&] { drawer->DrawFrame(engine); });
    if (!frame.problem.empty()) return state.SkipWithError(frame.problem.c_str());
    FrameReplay replay(frame, target.renderer);
    if (!replay.Problem().empty()) return state.SkipWithError(replay.Problem().c_str());
    SideBySide compare;
    const auto gameFrame = [&] { drawer->DrawFrame(engine); };
    const auto replayedFrame = [&] { replay.Draw(); };
    for (auto _ : state) compare.Sample(state, gameFrame, replayedFrame);
    compare.Report(state, "ms", 1e3);
    state.counters["calls"] = static_cast<double>(frame.calls.size());
    state.counters["textures"] = static_cast<double>(frame.textures.size());
    state.SetLabel("plain: the game's recorded SDL calls replayed on bare SDL");
}

// The real play scene at rest on a late level (seven letters, six rows), its fade cleared.
// Plain: its recorded calls replayed (CompareWithReplay).
void BM_PlayFrameSoftware_vs_ReplayedCalls(benchmark::State& state) {
    auto engine = LatePlayScene();
    CompareWithReplay(state, *engine);
}
BENCHMARK(BM_PlayFrameSoftware_vs_ReplayedCalls)->UseManualTime()->Unit(benchmark::kMillisecond);

// A text-heavy screen's first frame: 300 labels in five sizes, fresh renderer and font (as a
// scene's first frame after start-up). The plain program does what the game's text cache does
// for them: starts SDL2_ttf, reads the font file once and opens one font a size from its bytes,
// unhinted as the game's, renders each label blended (no fit: none is asked), makes it a texture
// and copies it into place, then lets everything go. The budget is 40 ms for the game.
constexpr int kLabels = 300;
constexpr int kSizes[] = {32, 40, 48, 56, 64};

std::string LabelText(int i) {
    return "Level " + std::to_string(i + 1);
}

// The plain program renders each label at its font size in pixels: so must the game.
bool DrawsTheLabelsAtTheirFontSizes(engine::Engine& engine, SDL_Renderer* renderer) {
    std::string error;
    auto drawer = engine::SdlRenderer::Create(renderer, &error);
    if (!drawer) return false;
    const std::vector<engine::FittedLabel> labels = drawer->FitLabels(engine);
    return labels.size() == kLabels && std::ranges::all_of(labels, [](const engine::FittedLabel& label) {
               return label.pixelSize == label.text->fontSize && label.lines == 1;
           });
}

void BM_TextHeavyFirstFrame_vs_PlainTtf(benchmark::State& state) {
    auto engine = HeadlessEngine();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    for (int i = 0; i < kLabels; ++i) {
        engine::GameObject* label = engine::GameObject::Create("label", &canvas->transform);
        auto* rect = label->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(
            {static_cast<float>(i % 5) * 210 - 420, static_cast<float>(i / 5) * 31 - 930});
        rect->SetSizeDelta({200, 30});
        auto* text = label->AddComponent<engine::Text>();
        text->text = LabelText(i);
        text->fontSize = static_cast<float>(kSizes[i % 5]);  // canvas units are pixels at this size
        text->color = engine::Color::Hex(0x2a3a6e);
    }
    engine->Step();
    SoftwareTarget target(kScreen);
    if (!DrawsTheLabelsAtTheirFontSizes(*engine, target.renderer))
        return state.SkipWithError("the game draws the labels at other sizes than the plain program");
    const std::filesystem::path font = engine::SdlRenderer::FontFile();
    auto game = [&] {
        std::string error;
        auto drawer = engine::SdlRenderer::Create(target.renderer, &error);
        drawer->DrawFrame(*engine);
    };
    auto plain = [&] {
        TTF_Init();
        const std::optional<std::string> bytes = engine::FileBytes::Read(font);
        std::map<int, TTF_Font*> fonts;
        for (int size : kSizes) {
            SDL_RWops* file = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            fonts[size] = TTF_OpenFontRW(file, 1, size);
            TTF_SetFontHinting(fonts[size], TTF_HINTING_NONE);
        }
        SDL_SetRenderDrawColor(target.renderer, 255, 255, 255, 255);
        SDL_RenderClear(target.renderer);
        for (int i = 0; i < kLabels; ++i) {
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(fonts[kSizes[i % 5]], LabelText(i).c_str(), {42, 58, 110, 255});
            SDL_Texture* texture = SDL_CreateTextureFromSurface(target.renderer, surface);
            const SDL_Rect place{(i % 5) * 210, (i / 5) * 31, surface->w, surface->h};
            SDL_RenderCopy(target.renderer, texture, nullptr, &place);
            SDL_DestroyTexture(texture);
            SDL_FreeSurface(surface);
        }
        for (auto& [size, f] : fonts) TTF_CloseFont(f);
        TTF_Quit();
    };
    SideBySide compare;
    for (auto _ : state) compare.Sample(state, game, plain);
    compare.Report(state, "ms", 1e3);
    state.SetLabel(
        "plain: SDL2_ttf unhinted, a font a size from one read, each label rendered, made a texture, copied");
}
BENCHMARK(BM_TextHeavyFirstFrame_vs_PlainTtf)->UseManualTime()->Unit(benchmark::kMillisecond);

// Halfway through the wheel's settling after a shuffle: seven tiles (disc and letter each) still
// turned, drawn through SDL's interpolating turned copy. Plain: its recorded calls replayed.
void BM_PlayFrameSoftwareWhileTilesTurn_vs_ReplayedCalls(benchmark::State& state) {
    auto engine = LatePlayScene();
    play::GameController::instance()->ShuffleGivenWords();
    engine->RunFrames(30);
    CompareWithReplay(state, *engine);
}
BENCHMARK(BM_PlayFrameSoftwareWhileTilesTurn_vs_ReplayedCalls)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A cleared level's celebration at its fullest: the level-complete dialogue open over the late
// level and its confetti flying, a second after the celebration began. Plain: its recorded
// calls replayed. The budget is 8 ms for the game.
void BM_CelebrationFrameSoftware_vs_ReplayedCalls(benchmark::State& state) {
    auto engine = LatePlayScene();
    play::GameController& game = *play::GameController::instance();
    game.LevelComplete();
    engine->RunFrames(60);
    game.feedback->CelebrateLevel(true);
    engine->RunFrames(50);
    CompareWithReplay(state, *engine);
}
BENCHMARK(BM_CelebrationFrameSoftware_vs_ReplayedCalls)->UseManualTime()->Unit(benchmark::kMillisecond);

// The main menu at rest. Plain: its recorded calls replayed.
void BM_MenuFrameSoftware_vs_ReplayedCalls(benchmark::State& state) {
    auto engine = LateScene("MenuScene");
    CompareWithReplay(state, *engine);
}
BENCHMARK(BM_MenuFrameSoftware_vs_ReplayedCalls)->UseManualTime()->Unit(benchmark::kMillisecond);

// The chapter map at rest, scrolled to the player's chapter. Plain: its recorded calls replayed.
void BM_ChapterMapFrameSoftware_vs_ReplayedCalls(benchmark::State& state) {
    auto engine = LateScene("LevelSelection");
    CompareWithReplay(state, *engine);
}
BENCHMARK(BM_ChapterMapFrameSoftware_vs_ReplayedCalls)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

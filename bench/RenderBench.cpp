// Software frames at 1080 x 1920, render only (no PNG), beside plain SDL programs doing the
// least the same picture needs. ratio = game ms / plain ms.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SideBySide.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "play/GameController.h"
#include "scenes/SceneList.h"

namespace {

constexpr glm::ivec2 kScreen{1080, 1920};

// A software renderer drawing into a surface of the screen's size, as the offscreen frames do.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreen.x, kScreen.y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

std::unique_ptr<engine::Engine> HeadlessEngine() {
    return std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(kScreen));
}

// Screen-space bounds of a local rect, clipped to the screen; empty when off it.
SDL_Rect Bounds(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max) {
    glm::vec2 low(kScreen), high(0.0f);
    for (const glm::vec2 c : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec2 p(toScreen * glm::vec4(c, 0, 1));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    low = glm::max(low, glm::vec2(0.0f));
    high = glm::min(high, glm::vec2(kScreen));
    return {static_cast<int>(low.x), static_cast<int>(low.y), std::max(0, static_cast<int>(high.x - low.x)),
            std::max(0, static_cast<int>(high.y - low.y))};
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); }

// The plain copy of a frame: one prepared texture per visible item (per live piece of a particle
// system), copied into its place.
struct PlainCopies {
    SDL_Renderer* renderer;
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> copies;

    void Add(SDL_Rect place, SDL_Color color) {
        if (color.a == 0 || place.w == 0 || place.h == 0) return;
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, place.w, place.h);
        std::vector<Uint32> pixels(static_cast<std::size_t>(place.w) * place.h,
                                   (Uint32{color.a} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), place.w * 4);
        SDL_SetTextureBlendMode(texture, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        copies.emplace_back(texture, place);
    }
    void Draw() const {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const auto& [texture, place] : copies) SDL_RenderCopy(renderer, texture, nullptr, &place);
    }
    ~PlainCopies() {
        for (const auto& copy : copies) SDL_DestroyTexture(copy.first);
    }
};

// The item's copies: its rect's bounds in its colour, or, for a particle system, each live
// piece's bounds (a system with none draws nothing).
void AddItem(PlainCopies& plain, const engine::DrawItem& item) {
    const float alpha = item.alpha * item.graphic->color.a;
    const engine::Color c = item.graphic->color;
    const auto* particles = engine::ComponentCast<engine::ParticleSystem>(item.graphic);
    if (!particles) {
        plain.Add(Bounds(item.toScreen, item.rectMin, item.rectMax), {Channel(c.r), Channel(c.g), Channel(c.b), Channel(alpha)});
        return;
    }
    for (const engine::ParticleSystem::Piece& piece : particles->LivePieces()) {
        const glm::vec2 reach(0.5f * std::max(piece.size.x, piece.size.y));
        plain.Add(Bounds(item.toScreen, piece.position - reach, piece.position + reach),
                  {Channel(piece.color.r * c.r), Channel(piece.color.g * c.g), Channel(piece.color.b * c.b),
                   Channel(piece.color.a * alpha)});
    }
}

// The real play scene at a late level (seven letters, six rows), its fade cleared.
std::unique_ptr<engine::Engine> LatePlayScene() {
    auto engine = HeadlessEngine();
    scenes::RegisterScenes(engine->scenes);
    engine::PlayerPrefs::SetInt("Chapter ", 200);
    engine::PlayerPrefs::SetInt(" Level ", 3);
    engine->scenes.LoadScene("GamePlay");
    engine->RunFrames(90);
    return engine;
}

// The real play scene, a late level (seven letters, six rows), after its fade has cleared,
// beside plain copies of what shows (effective alpha above zero) at its bounds. A particle
// system is copied as its live pieces, as the game draws it, not as its full-screen rect: at
// rest it has none, and three opaque copies of the screen for them made the plain frame do
// about 1.5 ms more than the picture needs.
void BM_PlayFrameSoftware_vs_PlainCopies(benchmark::State& state) {
    auto engine = LatePlayScene();
    SoftwareTarget target;
    std::string error;
    auto drawer = engine::SdlRenderer::Create(target.renderer, &error);
    if (!drawer) return state.SkipWithError(error.c_str());
    PlainCopies plain{target.renderer, {}};
    const std::vector<engine::DrawItem> items = engine::DrawList::Build(engine->world, engine::Camera::Main());
    for (const engine::DrawItem& item : items) AddItem(plain, item);
    drawer->DrawFrame(*engine);  // caches warm, as in a running game
    SideBySide compare;
    for (auto _ : state) compare.Sample(state, [&] { drawer->DrawFrame(*engine); }, [&] { plain.Draw(); });
    compare.Report(state, "ms", 1e3);
    state.counters["items_listed"] = static_cast<double>(items.size());
    state.counters["plain_copies"] = static_cast<double>(plain.copies.size());
}
BENCHMARK(BM_PlayFrameSoftware_vs_PlainCopies)->UseManualTime()->Unit(benchmark::kMillisecond);

// A text-heavy screen's first frame: 300 labels in five sizes, fresh renderer and font (as a
// scene's first frame after start-up), beside plain SDL_ttf (one font per size) rendering and
// copying the same labels. The budget is 40 ms for the game.
constexpr int kLabels = 300;
constexpr int kSizes[] = {32, 40, 48, 56, 64};

std::string LabelText(int i) { return "Level " + std::to_string(i + 1); }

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
    SoftwareTarget target;
    const std::string font = engine::SdlRenderer::FontFile().string();
    auto game = [&] {
        std::string error;
        auto drawer = engine::SdlRenderer::Create(target.renderer, &error);
        drawer->DrawFrame(*engine);
    };
    auto plain = [&] {
        TTF_Init();
        std::map<int, TTF_Font*> fonts;
        for (int size : kSizes) fonts[size] = TTF_OpenFont(font.c_str(), size);
        SDL_SetRenderDrawColor(target.renderer, 255, 255, 255, 255);
        SDL_RenderClear(target.renderer);
        for (int i = 0; i < kLabels; ++i) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(fonts[kSizes[i % 5]], LabelText(i).c_str(), {42, 58, 110, 255});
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
}
BENCHMARK(BM_TextHeavyFirstFrame_vs_PlainTtf)->UseManualTime()->Unit(benchmark::kMillisecond);

// A software frame halfway through the wheel's settling after a shuffle: seven tiles (disc and
// letter each) still turned, drawn through SDL's interpolating turned copy.
void BM_PlayFrameSoftwareWhileTilesTurn(benchmark::State& state) {
    auto engine = LatePlayScene();
    play::GameController::instance()->ShuffleGivenWords();
    engine->RunFrames(30);
    SoftwareTarget target;
    std::string error;
    auto drawer = engine::SdlRenderer::Create(target.renderer, &error);
    if (!drawer) return state.SkipWithError(error.c_str());
    drawer->DrawFrame(*engine);
    for (auto _ : state) drawer->DrawFrame(*engine);
}
BENCHMARK(BM_PlayFrameSoftwareWhileTilesTurn)->Unit(benchmark::kMillisecond);

}  // namespace

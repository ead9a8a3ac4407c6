// What an idle screen costs in a real window: the game started at a scene (a fresh data folder,
// SDL's dummy sound driver), left alone until its ambient motion has rested (AmbientRest's quiet
// spell and the last motes' lives; on the first level, the guide's longer one and a round), then
// its processor time (user and system, /proc/PID/stat)
// over 10 s of wall time, as a percentage of one core; for the menu, the chapter map and the
// play scene (the first level, with its guide).
// Beside it, over the same 10 s: a plain program - this benchmark's own executable started again
// as a bare SDL window the game's size on SDL's software renderer (drawing into the window's
// surface, as the game does without a GPU) that clears and presents one frame and then only
// waits for events (SDL_WaitEvent) until it is closed. Both run at once, so a busy machine weighs
// on both. Counters: game_percent, plain_percent, budget_percent (2), budget_ratio (game / budget)
// and ratio (game / plain; 0 while the plain program's time stays under one clock tick).
// Needs a display: `make bench` runs under xvfb-run when DISPLAY is unset.
// And headless, what deciding costs on every frame: the fingerprint of the settled chapter map's
// draw list (FrameLook::Of), beside a plain hash of the same list's bytes (std::hash over them,
// which reads no graphic's fields).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SideBySide.h"
#include "engine/AmbientRest.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/FrameLook.h"
#include "engine/headless/HeadlessBackend.h"
#include "play/FirstLevelGuide.h"
#include "scenes/SceneList.h"
#include "shared/AppController.h"

extern char** environ;

namespace {

constexpr const char* kPlainSwitch = "LEXO_IDLE_PLAIN";  // set: this executable is the plain window
constexpr double kBudgetPercent = 2;
constexpr double kMeasureSeconds = 10;
constexpr double kLongestMote = 8;  // seconds: the menu's motes live 5 to 8
constexpr double kSettleSeconds = engine::AmbientRest::kQuietSeconds + kLongestMote + 1;
constexpr double kLongestGuideRound = 4;  // seconds: the first level's guide over its word
constexpr double kGuideSettleSeconds = play::FirstLevelGuide::kWatchedSeconds + kLongestGuideRound;

// The plain program: one frame presented, then nothing but waiting for the window's events.
int RunPlainWindow() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("idle plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                          960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 90, 141, 238, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event e;
    while (SDL_WaitEvent(&e))
        if (e.type == SDL_QUIT) break;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Started again as the plain program, the executable is that and nothing else.
[[maybe_unused]] const bool plainRun = std::getenv(kPlainSwitch) && (std::_Exit(RunPlainWindow()), true);

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    std::vector<char*> args, envs;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envs.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envs.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// User and system processor seconds the process has spent so far; -1 once it is gone.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    std::istringstream fields(line.substr(line.rfind(')') + 2));  // the name may hold spaces
    std::string field;
    long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stoll(field);
        if (i == 15) system = std::stoll(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void End(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

void IdleScene(benchmark::State& state, const std::string& scene, double settleSeconds = kSettleSeconds) {
    if (!std::getenv("DISPLAY"))
        return state.SkipWithError("no display (DISPLAY is not set): idle figures skipped");
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("lexo-bench-idle-" + std::to_string(getpid()));
    SideBySide compare;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const pid_t game =
            Spawn({LEXO_PROGRAM, "--data-dir", data.string(), "--scene", scene}, {"SDL_AUDIODRIVER=dummy"});
        const pid_t plain = Spawn({std::filesystem::read_symlink("/proc/self/exe").string()},
                                  {std::string(kPlainSwitch) + "=1"});
        std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
        const double gameBefore = CpuSeconds(game), plainBefore = CpuSeconds(plain);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double gameAfter = CpuSeconds(game), plainAfter = CpuSeconds(plain);
        End(game);
        End(plain);
        if (gameBefore < 0 || gameAfter < 0 || plainBefore < 0 || plainAfter < 0)
            return state.SkipWithError("a window run ended early");
        compare.Add((gameAfter - gameBefore) / wall, (plainAfter - plainBefore) / wall);
        state.SetIterationTime(gameAfter - gameBefore);
    }
    compare.Report(state, "percent", 100);
    state.counters["budget_percent"] = kBudgetPercent;
    state.counters["budget_ratio"] = state.counters["game_percent"] / kBudgetPercent;
    std::filesystem::remove_all(data);
}

void BM_IdleMenu_vs_WaitingWindow(benchmark::State& state) { IdleScene(state, "MenuScene"); }
BENCHMARK(BM_IdleMenu_vs_WaitingWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IdleChapterMap_vs_WaitingWindow(benchmark::State& state) { IdleScene(state, "LevelSelection"); }
BENCHMARK(BM_IdleChapterMap_vs_WaitingWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IdlePlay_vs_WaitingWindow(benchmark::State& state) {
    IdleScene(state, "GamePlay", kGuideSettleSeconds);
}
BENCHMARK(BM_IdlePlay_vs_WaitingWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChapterMapFingerprint_vs_PlainHash(benchmark::State& state) {
    shared::AppController::ResetToProgramStart();
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(glm::ivec2(1080, 1920)));
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadScene("LevelSelection");
    engine.RunFrames(120);
    const engine::Camera* camera = engine::Camera::Main();
    const std::vector<engine::DrawItem> items = engine::DrawList::Build(engine.world, camera);
    const engine::GameArea area = engine.GetBackend().WindowArea();
    const std::string_view bytes(reinterpret_cast<const char*>(items.data()),
                                 items.size() * sizeof(engine::DrawItem));
    std::uint64_t sink = 0;
    SideBySide compare;
    for (auto _ : state)
        compare.Sample(state, [&] { sink += engine::FrameLook::Of(items, camera, area); },
                       [&] { sink += std::hash<std::string_view>{}(bytes); });
    benchmark::DoNotOptimize(sink);
    compare.Report(state, "us", 1e6);
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_ChapterMapFingerprint_vs_PlainHash)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

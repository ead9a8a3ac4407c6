// lexorama: the window by default; --headless runs the fixed-step backend for a number of frames,
// a screenshot, or the automation driver (--drive).
#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <future>
#include <iostream>
#include <memory>

#include "app/AssetFolders.h"
#include "app/Driver.h"
#include "app/LaunchOptions.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/PrefsStore.h"
#include "engine/Screen.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "platform/DesktopNotifications.h"
#include "platform/EventLog.h"
#include "platform/LinkOpener.h"
#include "platform/OtlpExporter.h"
#include "platform/SessionStats.h"
#include "scenes/HouseAdsContent.h"
#include "scenes/SceneList.h"

namespace {

using app::LaunchOptions;

constexpr int kAlreadyRunning = 3;

// Requests the named scene, or the first of the list; false (with the reason on stderr) when
// there is no such scene.
bool LoadStartScene(engine::Engine& engine, const std::string& name) {
    if (name.empty()) {
        engine.scenes.LoadSceneAsync(0);
        return true;
    }
    std::string known;
    for (int i = 0; i < engine.scenes.SceneCount(); ++i) {
        if (engine.scenes.NameAt(i) == name) {
            engine.scenes.LoadSceneAsync(i);
            return true;
        }
        known += (i ? ", " : "") + std::string(engine.scenes.NameAt(i));
    }
    std::cerr << "lexorama: --scene: no scene named \"" << name << "\" (the scenes are: " << known << ")\n";
    return false;
}

// The device as SDL describes it (its platform name, the kernel's version and the machine, and
// the system memory): what the advertising adapter's validity test reads. The driver may replace it.
void DescribeDevice() {
    const std::string system = engine::Application::OperatingSystem();
    const auto space = system.find(' ');
    engine::Application::SetOperatingSystem(std::string(SDL_GetPlatform()) +
                                            (space == std::string::npos ? "" : system.substr(space)));
    engine::Application::SetSystemMemorySize(SDL_GetSystemRAM());
}

// The adapter is made before the first scene and survives every scene change.
void InstallAdvertising(const LaunchOptions& options) {
    DescribeDevice();
    if (options.houseAds) scenes::HouseAdsContent::Install();
}

// Two copies on one store would overwrite each other's progress, so the second one stops at once.
// True (with one line on stderr, and a message box where there is a window) when another holds it.
bool SayIfAlreadyRunning(bool held, const std::filesystem::path& dataDir, bool windowed) {
    if (!held) return false;
    const std::string message =
        "Lexorama is already running with the data folder " + dataDir.string() + "; switch to it, or close it first.";
    std::cerr << message << "\n";
    if (windowed) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Lexorama", message.c_str(), nullptr);
    return true;
}

// A headless run's own folder when none is given, so scripted runs never touch the player's store.
std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexorama-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The exporter is off until a collector is named, by the flag or by the stored setting.
void StartAnalyticsExporter(const LaunchOptions& options, const std::filesystem::path& dataDir) {
    const std::filesystem::path folder = dataDir / "analytics";
    platform::OtlpExporter::DefaultInstance().Configure(
        {.endpoint = options.analyticsEndpoint.value_or(platform::OtlpExporter::StoredEndpoint(folder)),
         .queueFile = folder / "otlp-queue.jsonl"});
}

// What waits to be sent stays on disk for the next run; the session ends cleanly.
void StopAnalytics() {
    platform::SessionStats::DefaultInstance().End();
    platform::OtlpExporter::DefaultInstance().Shutdown();
    platform::EventLog::DefaultInstance().Deactivate();
}

// The player's data folder (--data-dir, else XDG's), or empty, with one line on stderr, when
// nothing names one: the game then stops rather than keep the player's data in a shared folder.
std::filesystem::path PlayersDataFolder(const LaunchOptions& options) {
    if (options.dataDir) engine::Application::SetDataFolder(*options.dataDir);
    std::filesystem::path folder = engine::Application::PersistentDataPath();
    if (folder.empty())
        std::cerr << "lexorama: no folder for the game's data: neither HOME nor XDG_DATA_HOME is set to an absolute "
                     "folder; set one, or give --data-dir\n";
    return folder;
}

int DeliverReminders(const LaunchOptions& options) {
    const std::filesystem::path dataDir = PlayersDataFolder(options);
    if (dataDir.empty()) return 1;
    const int shown = platform::DesktopNotifications::DeliverDueNow(dataDir, engine::LocalClock::Now());
    std::cout << "lexorama: " << shown << (shown == 1 ? " reminder" : " reminders") << " shown\n";
    return 0;
}

// The log file's first line of a run, so that runs appended to one file can be told apart.
void LogStart(const std::string& mode, const std::filesystem::path& dataDir) {
    engine::Debug::Log("Lexorama starts " + mode + ", data in " + dataDir.string());
}

int RunHeadlessIn(const LaunchOptions& options, const std::filesystem::path& dataDir) {
    engine::Application::SetDataFolder(dataDir);
    auto backend = std::make_unique<engine::HeadlessBackend>();
    backend->SetWindowSize(options.screen.value_or(LaunchOptions::kHeadlessScreen));
    backend->SetPixelReader(engine::OffscreenRenderer::Read);
    engine::Engine engine(std::move(backend), {.dataDir = dataDir,
                                               .seed = options.seed.value_or(1),
                                               .seeded = options.seed.has_value()});
    if (SayIfAlreadyRunning(engine.Store().HeldByAnotherCopy(), dataDir, false)) return kAlreadyRunning;
    const engine::GameArea area = engine.GetBackend().WindowArea();
    LogStart(std::string(options.drive ? "headless with the driver, " : "headless, ") +
                 std::to_string(area.window.x) + "x" + std::to_string(area.window.y) + " pixels, the game " +
                 std::to_string(area.size.x) + "x" + std::to_string(area.size.y),
             dataDir);
    StartAnalyticsExporter(options, dataDir);
    scenes::RegisterScenes(engine.scenes, options.scene);
    InstallAdvertising(options);
    if (!LoadStartScene(engine, options.scene)) return 2;
    if (options.drive) {
        // The first frame swaps the start scene in, so the first command already sees it.
        engine.Step();
        std::ios::sync_with_stdio(false);
        app::Driver driver(engine, std::cin, std::cout);
        const int code = driver.Run();
        StopAnalytics();
        return code;
    }
    engine.RunFrames(options.frames.value_or(LaunchOptions::kHeadlessFrames));
    std::string error;
    if (options.screenshot && !engine::OffscreenRenderer::Capture(engine, *options.screenshot, &error)) {
        std::cerr << "lexorama: --screenshot: " << error << "\n";
        return 1;
    }
    engine.NotifyQuit();
    StopAnalytics();
    return 0;
}

// A window's usual start, the splash, plays no sound: its sounds are decoded on the one prefetch
// worker once it shows rather than beside SDL's window start (both want the processor). A start
// into another scene wants its music soon: the worker starts as soon as SDL's video has. A
// headless run plays to no one and decodes nothing: what it plays is only recorded by name.
bool SoundsAfterFirstFrame(const LaunchOptions& options) { return options.scene.empty(); }

int RunHeadless(const LaunchOptions& options) {
    if (options.dataDir) return RunHeadlessIn(options, *options.dataDir);
    const std::filesystem::path folder = MakeTemporaryFolder();
    if (folder.empty()) {
        std::cerr << "lexorama: cannot make a temporary data folder; give one with --data-dir\n";
        return 1;
    }
    const int code = RunHeadlessIn(options, folder);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return code;
}

int RunWindow(const LaunchOptions& options) {
    const std::filesystem::path dataDir = PlayersDataFolder(options);
    if (dataDir.empty()) return 1;
    // Told before a window opens; the check after the store opens covers a copy started meanwhile.
    if (SayIfAlreadyRunning(engine::PrefsStore::HeldElsewhere(engine::Engine::StoreFolder(dataDir)), dataDir, true))
        return kAlreadyRunning;
    // LevelDB syncs several files as it opens (more on a fresh folder), which need not hold up the
    // window: it opens while the window does. The log file opens first so that what the store
    // reports lands in it.
    engine::Debug::OpenFile(dataDir);
    LogStart("in a window", dataDir);  // the window's own lines follow with its size
    std::future<std::unique_ptr<engine::PrefsStore>> store;
    const auto besideTheWindow = [&store, folder = engine::Engine::StoreFolder(dataDir), &options] {
        store = std::async(std::launch::async, [folder] { return engine::PrefsStore::Open(folder); });
        if (!SoundsAfterFirstFrame(options)) engine::AudioClip::PrefetchAll();
    };
    std::string error;
    auto window = engine::SdlBackend::Create(
        {.windowSize = options.screen.value_or(engine::SdlBackendConfig{}.windowSize),
         .openLink = [](const std::string& link) { return platform::LinkOpener::Open(link); },
         .openFolder =
             [](const std::filesystem::path& folder) { return platform::LinkOpener::OpenFolder(folder); },
         .afterFirstFrame = SoundsAfterFirstFrame(options) ? engine::AudioClip::PrefetchAll : nullptr,
         .afterVideoStart = besideTheWindow},
        &error);
    if (!window) {
        std::cerr << "lexorama: " << error << "\n";
        return 1;
    }
    engine::SdlBackend& sdl = *window;
    const auto wallClock = std::chrono::system_clock::now().time_since_epoch().count();
    engine::Engine engine(std::move(window),
                          {.dataDir = dataDir,
                           .seed = options.seed.value_or(static_cast<std::uint32_t>(wallClock)),
                           .seeded = options.seed.has_value()},
                          store.get());
    if (SayIfAlreadyRunning(engine.Store().HeldByAnotherCopy(), dataDir, true)) return kAlreadyRunning;
    scenes::RegisterScenes(engine.scenes, options.scene);
    InstallAdvertising(options);
    if (!LoadStartScene(engine, options.scene)) return 2;
    StartAnalyticsExporter(options, dataDir);
    const auto cap = engine::Application::TargetFrameRateChanged().AddListener(
        [&sdl](int framesPerSecond) { sdl.SetTargetFrameRate(framesPerSecond); });
    // The play scene keeps the display awake; the menus leave it to the desktop's screen saver.
    const auto sleep = engine::Screen::SleepTimeoutChanged().AddListener([](int timeout) {
        if (timeout == engine::Screen::kNeverSleep) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    });
    if (options.frames) engine.RunFrames(*options.frames);
    else engine.Run();
    engine.NotifyQuit();  // a run for a number of frames ends as a closed window does
    sdl.BeginShutdown();  // the sound device closes while the store syncs and the scene is taken down
    engine::Screen::SleepTimeoutChanged().RemoveListener(sleep);
    engine::Application::TargetFrameRateChanged().RemoveListener(cap);
    StopAnalytics();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::AssetFolders::UseInstalled();
    LaunchOptions options;
    if (const auto exitCode = LaunchOptions::Parse(argc, argv, options, std::cout, std::cerr))
        return *exitCode;
    // The debug log goes to its file; the terminal sees it only when asked.
    engine::Debug::SetEcho(options.verbose);
    if (options.deliverReminders) return DeliverReminders(options);
    return options.headless ? RunHeadless(options) : RunWindow(options);
}

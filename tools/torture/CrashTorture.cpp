#include "CrashTorture.h"

#include <unistd.h>

#include <iostream>
#include <limits>
#include <thread>

#include "GameProcess.h"
#include "app/DriverCommands.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PrefsStore.h"
#include "support/DriverSolver.h"

using nlohmann::json;

namespace {

// Commands after which frames have run (and so the store may have been written).
bool RunsFrames(const std::string& name) {
    return name == "step" || name == "wait" || name == "press" || name == "app";
}

// Keys that the played game only ever raises: a lower value after a crash is an acknowledged write lost.
bool NeverFalls(const std::string& key) {
    return key == "Coins" || key == "GamePlayCount" || key.starts_with("ChapterPlayed") ||
           (key.starts_with("Chapter ") && key.size() > 8 && key[8] != ' ');
}

json Read(const engine::PrefsStore& store) {
    json keys = json::object();
    for (const auto& [key, value] : store.Entries())
        keys[key] = app::DriverCommands::StoredJson(value);
    return keys;
}

}  // namespace

CrashTorture::CrashTorture(std::filesystem::path programPath, std::filesystem::path folder,
                           std::uint32_t seed)
    : program(std::move(programPath)), dataDir(std::move(folder)), random(seed) {
    engine::Debug::BeginCapture();  // the store's own lines stay out of the figures
}

void CrashTorture::RunCycle() {
    static const char* const kScenes[] = {"GamePlay",  "GamePlay",       "GamePlay",
                                          "MenuScene", "LevelSelection", ""};
    GameProcess process(program, Arguments(started ? kScenes[random() % std::size(kScenes)] : ""), ErrorLog());
    game = &process;
    ++figures.cycles;
    framesSinceAck = true;  // the first frame of a start may write (the splash counts the start)
    commandsUntilKill = static_cast<int>(random() % 400);
    if (commandsUntilKill == 0) {  // in the middle of the start itself: opening, repairing, the first frame
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        process.Kill();
    } else {
        Play();
    }
    game = nullptr;
    started = true;
    Check();
}

std::vector<std::string> CrashTorture::Arguments(const std::string& scene) {
    std::vector<std::string> args{"--headless",     "--drive", "--data-dir",
                                  dataDir.string(), "--seed",  std::to_string(random())};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    return args;
}

std::filesystem::path CrashTorture::ErrorLog() const {
    return dataDir.parent_path() / "torture-stderr.log";
}

// The store is left as a player leaves it: its live log holds this last session, synced at the quit.
// No store is opened after it, since an open turns the log into a table.
void CrashTorture::EndCleanly() {
    GameProcess process(program, Arguments("GamePlay"), ErrorLog());
    game = &process;
    commandsUntilKill = std::numeric_limits<int>::max();
    DriverSolver solver([this](const json& command) { return Channel(command); });
    try {
        Acknowledge();
        for (int move = 0; move < 40; ++move) PlayOnce(solver);
        Channel({{"cmd", "quit"}});
        process.Finish();
    } catch (const Killed&) {  // it ended (the back key on the menu quits too) or stopped answering
    }
    game = nullptr;
}

void CrashTorture::Play() {
    DriverSolver solver([this](const json& command) { return Channel(command); });
    try {
        if (!game->Send({{"cmd", "prefs"}})) {  // a start that does not answer
            ++figures.storesFailedToOpen;
            std::cerr << "cycle " << figures.cycles << ": the start did not answer\n";
            game->Kill();
            return;
        }
        Acknowledge();
        for (;;) PlayOnce(solver);
    } catch (const Killed&) {
    }
}

// One move of a player who wants progress: words in a level, the dialogue's continue, the menus'
// way back into play, now and then a pause, a blur or the back key.
void CrashTorture::PlayOnce(DriverSolver& solver) {
    const std::string scene = solver.Send({{"cmd", "scene"}}).value("name", "");
    const unsigned roll = random() % 100;
    if (roll < 6) {
        solver.Send({{"cmd", "app"}, {"event", roll < 3 ? "pause" : "blur"}});
        solver.Send({{"cmd", "app"}, {"event", roll < 3 ? "resume" : "focus"}});
    } else if (roll < 8) {
        solver.Send({{"cmd", "key"}, {"key", "back"}});
        solver.Send({{"cmd", "wait"}, {"seconds", 1.5}});
    } else if (scene == "GamePlay") {
        const json state = solver.Send({{"cmd", "state"}});
        if (state["AppController"].value("levelComplete", false)) {
            ++figures.levelsCompleted;
            solver.Send({{"cmd", "wait"}, {"seconds", 1.2}});
            solver.Continue();
            return;
        }
        const json& game = state["GameController"];
        for (const auto& word : game["myAnswersList"]) {
            const auto& found = game["myFoundAnswersList"];
            if (std::find(found.begin(), found.end(), word) != found.end()) continue;
            solver.TraceWord(word.get<std::string>());
            solver.Send({{"cmd", "wait"}, {"seconds", 0.3}});
            return;
        }
        solver.Send({{"cmd", "wait"}, {"seconds", 0.5}});
    } else if (scene == "MenuScene") {
        solver.Send({{"cmd", "press"}, {"target", "PlayButton"}});
        solver.Send({{"cmd", "wait"}, {"seconds", 2.2}});
    } else {
        solver.Send({{"cmd", "wait"}, {"seconds", 1.0}});
        if (scene == "LevelSelection") solver.Send({{"cmd", "key"}, {"key", "back"}});
    }
}

// Every command of the play goes through here: it may be the one the kill falls in, and each
// command that ran frames is followed by reading the state those frames left.
json CrashTorture::Channel(const json& command) {
    const std::string name = command.value("cmd", "");
    if (RunsFrames(name)) framesSinceAck = true;
    if (--commandsUntilKill <= 0) {
        game->Write(command);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        game->Kill();
        throw Killed{};
    }
    const std::optional<json> answer = game->Send(command);
    if (!answer) {
        ++figures.storesFailedToOpen;  // it died or hung without being killed
        std::cerr << "cycle " << figures.cycles << ": no answer to " << command.dump() << "\n";
        game->Kill();
        throw Killed{};
    }
    if (answer->value("quit", false)) {  // the back key on the main menu ends the game: a clean end
        game->Finish();
        throw Killed{};
    }
    if (RunsFrames(name)) Acknowledge();
    return *answer;
}

void CrashTorture::Acknowledge() {
    if (--commandsUntilKill <= 0) {  // the kill may fall while the state is read, too
        game->Write({{"cmd", "prefs"}});
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
        game->Kill();
        for (const json& answer : game->Drain())
            if (answer.contains("keys")) {
                acked = answer["keys"];
                framesSinceAck = false;
            }
        throw Killed{};
    }
    const std::optional<json> answer = game->Send({{"cmd", "prefs"}});
    if (!answer || !answer->contains("keys")) {
        ++figures.storesFailedToOpen;
        std::cerr << "cycle " << figures.cycles << ": no state after frames\n";
        game->Kill();
        throw Killed{};
    }
    acked = (*answer)["keys"];
    framesSinceAck = false;
}

// The store as the next start finds it, against what was acknowledged.
void CrashTorture::Check() {
    const json found = [&] {
        const auto store = engine::PrefsStore::Open(engine::Engine::StoreFolder(dataDir));
        if (store->TakeNotice() || store->HeldByAnotherCopy()) {
            ++figures.storesFailedToOpen;
            std::cerr << "cycle " << figures.cycles << ": the store needed mending after the kill\n";
            for (const std::string& line : engine::Debug::TakeCaptured()) std::cerr << "  " << line << "\n";
        }
        return Read(*store);
    }();
    engine::Debug::TakeCaptured();
    (framesSinceAck ? figures.killsInFlight : figures.killsWhileIdle)++;
    for (const auto& [key, value] : acked.items()) {
        const auto now = found.find(key);
        if (now == found.end())
            ++figures.writesLost;
        else if (!framesSinceAck && *now != value)
            ++figures.writesLost;
        else if (framesSinceAck && NeverFalls(key) && now->is_number_integer() && *now < value)
            ++figures.writesLost;
    }
    if (!framesSinceAck && found.size() != acked.size()) ++figures.writesLost;
    acked = found;
}

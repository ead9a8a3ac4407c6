#pragma once
// Crash cycles: the game plays through the driver on one data folder and is killed with SIGKILL at
// a random moment, again and again. After every kill the store is opened as the next start opens
// it, and compared with the last state the game acknowledged (a write counts once the frame that
// made it has ended and its answer came back).
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

class DriverSolver;
class GameProcess;

struct CrashFigures {
    int cycles = 0;
    int killsWhileIdle = 0;      // no frame ran since the last acknowledged state: it must come back exactly
    int killsInFlight = 0;       // frames ran since: only unacknowledged writes may be missing
    int writesLost = 0;          // acknowledged keys missing, changed (idle) or rolled back (in flight)
    int storesFailedToOpen = 0;  // an open that had to repair, refused writes, or a start that did not answer
    int levelsCompleted = 0;
};

class CrashTorture {
public:
    CrashTorture(std::filesystem::path program, std::filesystem::path dataDir, std::uint32_t seed);
    void RunCycle();    // one start, some play, one kill, one check
    void EndCleanly();  // one last start, some play, a quit: the store as a clean close leaves it
    const CrashFigures& Figures() const { return figures; }

private:
    struct Killed {};  // unwinds the play when the kill has happened

    std::vector<std::string> Arguments(const std::string& scene);  // a driven headless start in scene
    std::filesystem::path ErrorLog() const;
    nlohmann::json Channel(const nlohmann::json& command);
    void Play();
    void PlayOnce(DriverSolver& solver);
    void Check();
    void Acknowledge();

    std::filesystem::path program;
    std::filesystem::path dataDir;
    std::mt19937 random;
    GameProcess* game = nullptr;                      // the run of the current cycle
    nlohmann::json acked = nlohmann::json::object();  // the store as last acknowledged
    bool framesSinceAck = false;
    int commandsUntilKill = 0;
    bool started = false;  // the first start goes through the splash
    CrashFigures figures;
};

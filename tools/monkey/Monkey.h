#pragma once
// The monkey: random presses, traces, back keys, scene changes, pauses and clock jumps through the
// driver, across every scene the buttons lead to, with the game's invariants checked every hundred
// events (a scene that has taken more than its share of the events is left by a button seen to
// leave it before): no negative coins, the stored position an open level within range, unlock keys only 0
// or 1, every completed level advanced exactly once, bounded objects, routines, tweens and
// listeners, and a program that still answers. Every command sent is written to a trace file, so
// a failure replays with the same seed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

class GameProcess;

struct MonkeyFigures {
    int events = 0;
    int checks = 0;
    int restarts = 0;  // the game ended itself (the menu's back key) and was started again
    int levelsCompleted = 0;
    std::map<std::string, int> eventsByScene;
    std::map<std::string, std::size_t> peak;  // the highest census figure of each kind
    std::vector<std::string> failures;        // one line each, with the event number
};

class Monkey {
public:
    Monkey(std::filesystem::path program, std::filesystem::path dataDir, std::uint32_t seed,
           const std::filesystem::path& traceFile);
    ~Monkey();
    void Run(int events);  // stops at the first failure that leaves no program to talk to
    const MonkeyFigures& Figures() const { return figures; }

private:
    struct Ended {};  // the program died or stopped answering

    void Start();
    nlohmann::json Send(const nlohmann::json& command);
    void Event();
    void Press(const nlohmann::json& scene);
    void PressTarget(const std::string& target);
    void LearnExit(const std::string& from);  // the last press led out of the scene from
    bool Overstayed() const;
    void Leave(const nlohmann::json& scene);
    void Trace(bool real);
    void Pointer(const char* phase, double x, double y);
    void Observe();  // after each event in the play scene: was a level completed?
    void Check();
    void CheckStore(const nlohmann::json& keys);
    void CheckCensus();
    void Fail(const std::string& what);

    std::filesystem::path program;
    std::filesystem::path dataDir;
    std::uint32_t seed;
    std::mt19937 random;
    std::ofstream trace;
    std::unique_ptr<GameProcess> game;
    std::string sceneName;
    std::string lastPress;                                 // the target of the last press, until a back key
    std::map<std::string, std::vector<std::string>> exits;  // buttons seen to lead out of each scene
    bool wasComplete = false;
    std::pair<int, int> playing{1, 1};
    std::map<std::string, int> expectedPlays;  // completion counters the store must hold
    MonkeyFigures figures;
};

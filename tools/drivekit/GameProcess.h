#pragma once
// The game as a child process under the automation driver: one JSON command a line to its standard
// input, one answer a line back. The crash and monkey tools play through it, so what they test is
// the real program, killed or not.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class GameProcess {
public:
    // Starts program with args (its standard error goes to errorFile); check Running().
    GameProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& errorFile);
    ~GameProcess();  // kills what still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Running() const { return pid > 0; }
    void Write(const nlohmann::json& command);  // sends one command without waiting
    // The next answer, or nullopt when the program ended or gave no whole line within timeout.
    std::optional<nlohmann::json> Read(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    std::optional<nlohmann::json> Send(const nlohmann::json& command);  // Write, then Read
    void Kill();   // SIGKILL now, then reaps it; answers it wrote first stay readable
    int Finish();  // closes its input, waits for it to end; the exit status as waitpid gives it
    std::vector<nlohmann::json> Drain();  // every whole answer still unread (after Kill or Finish)

private:
    bool Fill(int timeoutMs);  // reads what is there; false at end of output
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string pending;  // bytes read but not yet a whole line
};

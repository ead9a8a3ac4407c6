#include "engine/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace engine {

namespace {
std::string& Program() {
    static std::string program = "xdg-open";
    return program;
}
}  // namespace

void SystemOpener::SetProgram(std::string program) { Program() = std::move(program); }

bool SystemOpener::Open(const std::string& target, std::string* error) {
    std::string program = Program();
    std::string argument = target;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        if (error) *error = "cannot start " + program + ": " + std::strerror(failed);
        return false;
    }
    // The opener ends on its own (it hands the link over); this only keeps it from lingering as a zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine

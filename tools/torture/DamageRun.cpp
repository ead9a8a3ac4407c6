#include "DamageRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <stdexcept>

namespace {

// A child that sends nothing for this long is taken as hung and killed. A trial opens, checks
// and writes one small store on /dev/shm, which takes milliseconds.
constexpr int kTrialTimeoutMs = 30000;

enum class TrialEnd { Done, Crashed, Hung };

// Waits for the child's figures on the pipe; false when it closed the pipe or let the time pass.
bool ReadFigures(int channel, StoreDamageSweep::Figures& result, bool& timedOut) {
    pollfd ready{channel, POLLIN, 0};
    int polled;
    while ((polled = poll(&ready, 1, kTrialTimeoutMs)) < 0 && errno == EINTR) {
    }
    timedOut = polled == 0;
    return !timedOut && ::read(channel, &result, sizeof result) == sizeof result;
}

// One trial in a child process; its figures come back through a pipe.
TrialEnd InChildOnce(const std::function<StoreDamageSweep::Figures()>& trial, StoreDamageSweep::Figures& figures) {
    int channel[2];
    if (pipe(channel) != 0) return TrialEnd::Crashed;
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const StoreDamageSweep::Figures result = trial();
        const bool sent = write(channel[1], &result, sizeof result) == sizeof result;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    StoreDamageSweep::Figures result;
    bool timedOut = false;
    const bool read = ReadFigures(channel[0], result, timedOut);
    close(channel[0]);
    if (timedOut) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (timedOut) return TrialEnd::Hung;
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return TrialEnd::Crashed;
    figures += result;
    return TrialEnd::Done;
}

// A child forked from this threaded process can, rarely, inherit a lock another thread held at
// the fork and wait on it for ever; such a trial is run once more before it counts as a hang.
TrialEnd InChild(const std::function<StoreDamageSweep::Figures()>& trial, StoreDamageSweep::Figures& figures) {
    const TrialEnd first = InChildOnce(trial, figures);
    return first == TrialEnd::Hung ? InChildOnce(trial, figures) : first;
}

// Counts a trial that did not end well, with one line naming it.
void Count(TrialEnd end, DamageFigures& figures, const std::string& what) {
    if (end == TrialEnd::Done) return;
    ++(end == TrialEnd::Hung ? figures.hangs : figures.crashes);
    std::cerr << "sweep: " << what << (end == TrialEnd::Hung ? " hung twice\n" : " crashed\n");
}

std::filesystem::path MakeWorkFolder() {
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    std::string pattern = (base / "lexorama-sweep-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + base.string());
    return pattern;
}

}  // namespace

DamageFigures RunDamageSweep(const std::filesystem::path& storeDir, int flips, std::uint32_t seed) {
    const std::filesystem::path workDir = MakeWorkFolder();
    const StoreDamageSweep sweep(storeDir, workDir);
    DamageFigures figures;
    for (const std::string& file : sweep.Files())
        for (std::size_t length = 0; length < sweep.Bytes(file).size(); ++length) {
            ++figures.truncations;
            Count(InChild([&] { return sweep.Truncate(file, length); }, figures.truncated), figures,
                  "opening " + file + " cut to " + std::to_string(length) + " bytes");
        }
    std::mt19937 random(seed);
    for (int i = 0; i < flips; ++i) {
        ++figures.flips;
        const std::uint32_t draw = random();
        const auto flip = [&] {
            std::mt19937 own(draw);
            return sweep.Flip(own);
        };
        Count(InChild(flip, figures.flipped), figures, "flip " + std::to_string(draw));
    }
    std::filesystem::remove_all(workDir);
    return figures;
}

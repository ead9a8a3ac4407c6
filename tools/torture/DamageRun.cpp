#include "DamageRun.h"

#include <leveldb/env.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace {

// A child that sends nothing for this long is taken as hung and killed. A trial opens, checks
// and writes one small store on /dev/shm, which takes milliseconds.
constexpr int kTrialTimeoutMs = 30000;

enum class TrialEnd { Done, Crashed, Hung };

// LevelDB's own Env starts one thread per process for compactions; a child forked after the
// parent started it inherits the note that it runs but not the thread, so a trial whose salvage
// needs a compaction would wait for ever. The trials' Env starts its own, first in each child.
class ChildThreadEnv final : public leveldb::EnvWrapper {
public:
    ChildThreadEnv() : EnvWrapper(leveldb::Env::Default()) {}

    void Schedule(void (*work)(void*), void* argument) override {
        const std::lock_guard lock(mutex);
        if (!started) std::thread([this] { Run(); }).detach();
        started = true;
        queue.emplace_back(work, argument);
        wake.notify_one();
    }

private:
    [[noreturn]] void Run() {
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return !queue.empty(); });
            const auto [work, argument] = queue.front();
            queue.pop_front();
            lock.unlock();
            work(argument);
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<void (*)(void*), void*>> queue;
    bool started = false;
};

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
    static ChildThreadEnv trialEnv;  // never scheduled on in this process, so each child starts its thread
    const StoreDamageSweep sweep(storeDir, workDir, &trialEnv);
    DamageFigures figures;
    for (const std::string& file : sweep.Files())
        for (std::size_t length = 0; length < sweep.Bytes(file).size(); ++length) {
            ++figures.truncations;
            Count(InChild([&] { return sweep.Truncate(file, length); }, figures.truncated), figures,
                  "opening " + file + " cut to " + std::to_string(length) + " bytes");
        }
    for (const std::string& file : sweep.Files()) {
        ++figures.removals;
        Count(InChild([&] { return sweep.Remove(file); }, figures.removed), figures, "opening without " + file);
        Count(InChild([&] { return sweep.ZeroFill(file); }, figures.removed), figures,
              "opening " + file + " zero-filled");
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

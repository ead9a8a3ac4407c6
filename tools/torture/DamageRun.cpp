#include "DamageRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <stdexcept>

namespace {

// One trial in a child process; its figures come back through a pipe.
bool InChild(const std::function<StoreDamageSweep::Figures()>& trial, StoreDamageSweep::Figures& figures) {
    int channel[2];
    if (pipe(channel) != 0) return false;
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
    const bool read = ::read(channel[0], &result, sizeof result) == sizeof result;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    figures += result;
    return true;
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
            if (!InChild([&] { return sweep.Truncate(file, length); }, figures.truncated)) {
                ++figures.crashes;
                std::cerr << "sweep: opening " << file << " cut to " << length << " bytes crashed\n";
            }
        }
    std::mt19937 random(seed);
    for (int i = 0; i < flips; ++i) {
        ++figures.flips;
        const std::uint32_t draw = random();
        if (!InChild(
                [&] {
                    std::mt19937 own(draw);
                    return sweep.Flip(own);
                },
                figures.flipped)) {
            ++figures.crashes;
            std::cerr << "sweep: flip " << draw << " crashed\n";
        }
    }
    std::filesystem::remove_all(workDir);
    return figures;
}

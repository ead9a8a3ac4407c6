// torture: kills the game again and again while it plays, and counts what the store lost.
//   torture [--program PATH] [--cycles N] [--seed N] [--data-dir DIR]
// Prints the figures every 500 cycles and at the end; exits 1 when a write was lost or a store
// failed to open.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "CrashTorture.h"

namespace {

void Print(const CrashFigures& f) {
    std::cout << f.cycles << " cycles (" << f.killsWhileIdle << " kills idle, " << f.killsInFlight
              << " in flight), " << f.levelsCompleted << " levels completed, " << f.writesLost
              << " acknowledged writes lost, " << f.storesFailedToOpen << " stores failed to open" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Kills the game at random moments while it plays, and checks its store after each kill."};
    std::filesystem::path program = LEXO_PROGRAM;
    int cycles = 10000;
    std::uint32_t seed = 1;
    std::filesystem::path dataDir;
    cli.add_option("--program", program, "the game program")->check(CLI::ExistingFile);
    cli.add_option("--cycles", cycles, "kill cycles to run")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "seed of the kill moments and the game's runs");
    cli.add_option("--data-dir", dataDir, "the data folder to play on (default: a fresh temporary one)");
    CLI11_PARSE(cli, argc, argv);

    std::filesystem::path owned;
    if (dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexorama-torture-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "torture: cannot make a temporary folder\n";
            return 1;
        }
        owned = pattern;
        dataDir = owned / "data";
    }
    std::filesystem::create_directories(dataDir);
    CrashTorture torture(std::filesystem::absolute(program), std::filesystem::absolute(dataDir), seed);
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        torture.RunCycle();
        if (cycle % 500 == 0 && cycle != cycles) Print(torture.Figures());
    }
    Print(torture.Figures());
    if (!owned.empty()) std::filesystem::remove_all(owned);
    const CrashFigures& f = torture.Figures();
    return f.writesLost == 0 && f.storesFailedToOpen == 0 ? 0 : 1;
}

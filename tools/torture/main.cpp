// torture: kills the game again and again while it plays, and counts what the store lost; then
// sweeps damage over the store it played: every truncation of every file, each file deleted and
// zero-filled, and seeded bit flips.
//   torture [--program PATH] [--cycles N] [--flips N] [--seed N] [--data-dir DIR]
// Prints the figures every 500 cycles and at the end; exits 1 when a write was lost, a store
// failed to open, a damaged store crashed, hung or failed its start, a value was lost or invented,
// or a loss went untold.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "CrashTorture.h"
#include "DamageRun.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace {

void Print(const CrashFigures& f) {
    std::cout << f.cycles << " cycles (" << f.killsWhileIdle << " kills idle, " << f.killsInFlight
              << " in flight), " << f.levelsCompleted << " levels completed, " << f.writesLost
              << " acknowledged writes lost, " << f.storesFailedToOpen << " stores failed to open"
              << std::endl;
}

void Print(const char* what, int tried, const StoreDamageSweep::Figures& f) {
    std::cout << tried << " " << what << ": " << f.failedStarts << " failed starts, "
              << f.keysLostBeyondDamage << " keys lost beyond the damaged records, " << f.foreignValues
              << " values never written, " << f.silentLosses << " losses untold" << std::endl;
}

// The played store was closed cleanly, so every loss is of synced writes and must be told, a cut
// log's included.
bool Sound(const StoreDamageSweep::Figures& f) {
    return f.failedStarts == 0 && f.keysLostBeyondDamage == 0 && f.foreignValues == 0 && f.silentLosses == 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Kills the game at random moments while it plays, and checks its store after each kill."};
    std::filesystem::path program = LEXO_PROGRAM;
    int cycles = 10000;
    int flips = 20000;
    std::uint32_t seed = 1;
    std::filesystem::path dataDir;
    cli.add_option("--program", program, "the game program")->check(CLI::ExistingFile);
    cli.add_option("--cycles", cycles, "kill cycles to run")->check(CLI::PositiveNumber);
    cli.add_option("--flips", flips, "bit flips of the damage sweep over the played store (0: no sweep)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "seed of the kill moments and the game's runs");
    cli.add_option("--data-dir", dataDir, "the data folder to play on (default: a fresh temporary one)");
    CLI11_PARSE(cli, argc, argv);
    engine::Debug::SetEcho(false);  // the store's repair lines would drown the figures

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
    const CrashFigures& f = torture.Figures();
    bool sound = f.writesLost == 0 && f.storesFailedToOpen == 0;
    if (flips > 0) {
        torture.EndCleanly();
        const DamageFigures damage = RunDamageSweep(engine::Engine::StoreFolder(dataDir), flips, seed);
        Print("truncations", damage.truncations, damage.truncated);
        Print("deletions and zero fills", 2 * damage.removals, damage.removed);
        Print("bit flips", damage.flips, damage.flipped);
        std::cout << damage.crashes << " damaged opens crashed, " << damage.hangs << " hung" << std::endl;
        sound = sound && damage.crashes == 0 && damage.hangs == 0 && Sound(damage.truncated) &&
                Sound(damage.removed) && Sound(damage.flipped);
    }
    if (!owned.empty()) std::filesystem::remove_all(owned);
    return sound ? 0 : 1;
}

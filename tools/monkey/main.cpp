// monkey: random play through the driver across every scene, checking the game's invariants.
//   monkey [--program PATH] [--events N] [--seed N] [--data-dir DIR] [--trace FILE]
// Exits 1 when an invariant failed or the program stopped answering.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "Monkey.h"

int main(int argc, char** argv) {
    CLI::App cli{
        "Random presses, traces, keys, pauses and clock jumps through the driver, with invariant checks."};
    // The default path comes from a macro that the build must define.
    std::filesystem::path program = LEXO_PROGRAM;
    int events = 100000;
    std::uint32_t seed = 1;
    std::filesystem::path dataDir;
    std::filesystem::path traceFile = "monkey-trace.jsonl";
    cli.add_option("--program", program, "the game program (a sanitizer build, for make monkey)")
        ->check(CLI::ExistingFile);
    cli.add_option("--events", events, "random events to play")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "seed of the events and the game's runs");
    cli.add_option("--data-dir", dataDir, "the data folder (default: a fresh temporary one)");
    cli.add_option("--trace", traceFile, "where every command sent is written");
    CLI11_PARSE(cli, argc, argv);

    std::filesystem::path owned;
    if (dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexorama-monkey-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds
        // the real folder name afterwards.
        if (!mkdtemp(pattern.data())) {
            std::cerr << "monkey: cannot make a temporary folder\n";
            return 1;
        }
        owned = pattern;
        // A subfolder, because Monkey writes the game's error log next to the data folder; this
        // way the log stays inside the temporary one.
        dataDir = owned / "data";
    }
    std::filesystem::create_directories(dataDir);
    // Absolute paths give the data folder a real parent for that log, even when it was named by a
    // single relative part.
    Monkey monkey(std::filesystem::absolute(program), std::filesystem::absolute(dataDir), seed, traceFile);
    // Returns normally even when the game died, so the figures are still printed.
    monkey.Run(events);
    const MonkeyFigures& f = monkey.Figures();
    std::cout << f.events << " events, " << f.checks << " checks, " << f.levelsCompleted
              << " levels completed, " << f.restarts << " restarts, " << f.failures.size()
              << " invariant failures\n  events by scene:";
    for (const auto& [scene, count] : f.eventsByScene)
        std::cout << " " << (scene.empty() ? "(none)" : scene) << " " << count;
    std::cout << "\n  peaks:";
    for (const auto& [kind, count] : f.peak) std::cout << " " << kind << " " << count;
    std::cout << std::endl;
    // After a failure the temporary folder is kept, with its log and saved data, for study. A
    // folder given with --data-dir is never removed, since owned is then empty.
    if (!owned.empty() && f.failures.empty()) std::filesystem::remove_all(owned);
    return f.failures.empty() ? 0 : 1;
}

// levelgen: makes the 1250 level records of Lexorama from Debian's scowl word lists.
// The same scowl lists, data/ lists and seed always give the same files (see README.md).
#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>
#include <map>

#include "Blocklist.h"
#include "ChapterPlan.h"
#include "LevelGenerator.h"
#include "LevelWriter.h"
#include "WordBank.h"

namespace {

// The seed of the shipped content; changing it reshuffles every level.
constexpr std::uint64_t kContentSeed = 20251222;

}  // namespace

// Runs the whole job in one pass: read the word lists, build the bank, then generate and write
// level after level. The first failure ends the run with exit code 1, and records written before
// it stay on disk.
int main(int argc, char** argv) {
    CLI::App app{"Makes the level records of Lexorama from Debian's scowl word lists."};
    std::string scowlDir = "/usr/share/dict/scowl";
    std::string blocklistFile;
    std::string publicListFile;
    std::string allowlistFile;
    std::string levelsDir;
    std::uint64_t seed = kContentSeed;
    // The check applies to a folder given on the command line; if the default folder is absent,
    // that shows only when WordBank::Load cannot open its first list.
    app.add_option("--scowl", scowlDir, "folder of the scowl word lists")->check(CLI::ExistingDirectory);
    app.add_option("--blocklist", blocklistFile, "words never used")->required()->check(CLI::ExistingFile);
    app.add_option("--public-blocklist", publicListFile, "a JSON array of words never used (naughty-words)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--allowlist", allowlistFile, "words of the public list that stay in")
        ->required()
        ->check(CLI::ExistingFile);
    // The folder need not exist yet, since LevelWriter creates the missing directories.
    app.add_option("--out", levelsDir, "folder that receives Chapter_<c>/Lvl_<l>.json")->required();
    app.add_option("--seed", seed, "random seed (the shipped content uses the default)");
    // The macro returns from main by itself on a parse error or on --help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);

    // Not const, unlike the allow-list, because the public list is merged into it below.
    std::optional<levelgen::Blocklist> blocklist = levelgen::Blocklist::Load(blocklistFile);
    const std::optional<levelgen::Blocklist> allowlist = levelgen::Blocklist::Load(allowlistFile);
    if (!blocklist || !allowlist) {
        std::cerr << "levelgen: cannot read the blocklist " << blocklistFile << " or the allow-list "
                  << allowlistFile << '\n';
        return 1;
    }
    // This must come before the bank is loaded: WordBank::Load filters against the blocklist once,
    // and words added later would stay in the bank.
    if (!blocklist->AddPublicList(publicListFile, *allowlist)) return 1;
    const std::optional<levelgen::WordBank> bank = levelgen::WordBank::Load(scowlDir, *blocklist);
    if (!bank) return 1;

    // The generator keeps a reference to the bank and pointers to its words, so the bank must
    // outlive it.
    levelgen::LevelGenerator generator(*bank, seed);
    std::map<std::size_t, int> wheelSizes;
    // The order of these loops is part of the result. The generator draws from one random stream
    // and counts its own position to space out reused letter sets, so skipping or reordering
    // levels changes the ones that follow.
    for (int chapter = 1; chapter <= levelgen::ChapterPlan::kChapters; ++chapter) {
        for (int level = 1; level <= levelgen::ChapterPlan::kLevelsPerChapter; ++level) {
            const std::optional<levelgen::GeneratedLevel> made = generator.Next(chapter, level);
            if (!made) {
                std::cerr << "levelgen: no seed word fits chapter " << chapter << " level " << level << '\n';
                return 1;
            }
            if (!levelgen::LevelWriter::Write(levelsDir, chapter, level, *made)) return 1;
            ++wheelSizes[made->word.size()];
        }
    }
    std::cout << "levelgen: wrote "
              << levelgen::ChapterPlan::kChapters * levelgen::ChapterPlan::kLevelsPerChapter << " levels to "
              << levelsDir << " from " << bank->Words().size() << " words (" << blocklist->Size()
              << " blocked), seed " << seed << "\n";
    for (const auto& [size, count] : wheelSizes)
        std::cout << "  " << size << "-letter wheels: " << count << '\n';
    return 0;
}

// levelgen: makes the 1250 level records of Lexorama, and the levels of the days, from Debian's
// scowl word lists.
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

using WheelSizes = std::map<std::size_t, int>;

// Makes and writes the chapter levels in game order, stopping at the first failure; files written
// before it stay on disk. The order matters because the generator remembers which letter sets it
// has used and when, so each level depends on those made earlier.
bool WriteChapters(levelgen::LevelGenerator& generator, const std::string& levelsDir,
                   WheelSizes& wheelSizes) {
    for (int chapter = 1; chapter <= levelgen::ChapterPlan::kChapters; ++chapter) {
        for (int level = 1; level <= levelgen::ChapterPlan::kLevelsPerChapter; ++level) {
            const auto made = generator.Next(levelgen::ChapterPlan::For(chapter, level));
            if (!made) {
                std::cerr << "levelgen: no seed word fits chapter " << chapter << " level " << level << '\n';
                return false;
            }
            if (!levelgen::LevelWriter::Write(levelsDir, chapter, level, *made)) return false;
            // made->word holds the wheel's letters, so its length is the wheel size.
            ++wheelSizes[made->word.size()];
        }
    }
    return true;
}

// The days come after the chapters from the same generator, so they take letter sets no chapter has.
bool WriteDays(levelgen::LevelGenerator& generator, const std::string& dailyDir, int& days) {
    using levelgen::ChapterPlan;
    // sys_days counts days, so adding one crosses month ends and the leap day of 2028 without
    // calendar arithmetic. The last day is included, which makes 365 + 366 + 365 = 1096 levels.
    const std::chrono::sys_days last{ChapterPlan::kLastDay};
    for (std::chrono::sys_days day{ChapterPlan::kFirstDay}; day <= last; day += std::chrono::days{1}) {
        const std::chrono::year_month_day date{day};
        const auto made = generator.Next(ChapterPlan::ForDay(date));
        if (!made) {
            std::cerr << "levelgen: no seed word fits the day " << static_cast<int>(date.year()) << '-'
                      << static_cast<unsigned>(date.month()) << '-' << static_cast<unsigned>(date.day())
                      << '\n';
            return false;
        }
        if (!levelgen::LevelWriter::WriteDay(dailyDir, date, *made)) return false;
        ++days;
    }
    return true;
}

}  // namespace

// Runs the whole job in stages: options, blocklists, WordNet, word bank, then levels. Each stage
// needs the result of the one before it, and a failed stage ends the program with exit code 1.
int main(int argc, char** argv) {
    CLI::App app{"Makes the level records of Lexorama from Debian's scowl word lists."};
    std::string scowlDir = "/usr/share/dict/scowl";
    std::string blocklistFile;
    std::vector<std::string> publicListFiles;
    std::string wordNetDir = "/usr/share/wordnet";
    std::string allowlistFile;
    std::string levelsDir;
    std::string dailyDir;
    std::uint64_t seed = kContentSeed;
    // The check applies to a folder given on the command line. The default is not tested here, so
    // if it is absent the word bank reports the first list it cannot open.
    app.add_option("--scowl", scowlDir, "folder of the scowl word lists")->check(CLI::ExistingDirectory);
    app.add_option("--blocklist", blocklistFile, "words never used")->required()->check(CLI::ExistingFile);
    app.add_option("--public-blocklist", publicListFiles,
                   "JSON arrays of words never used (naughty-words, profane-words)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--allowlist", allowlistFile, "words of the public lists that stay in")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--wordnet", wordNetDir, "folder of WordNet, for words that are only slurs or insults")
        ->check(CLI::ExistingDirectory);
    app.add_option("--out", levelsDir, "folder that receives Chapter_<c>/Lvl_<l>.json")->required();
    // Optional: without it dailyDir stays empty and no days are made. The chapters come out the
    // same either way, since the days are drawn after them.
    app.add_option("--daily-out", dailyDir, "folder that also receives <YYYY>/Daily_<YYYY>-<MM>-<DD>.json");
    app.add_option("--seed", seed, "random seed (the shipped content uses the default)");
    // The macro returns from main by itself on a bad option or on --help, so the code below runs
    // only with parsed options.
    CLI11_PARSE(app, argc, argv);

    // Not const, unlike the allow-list, because the public lists are added to it below.
    std::optional<levelgen::Blocklist> blocklist = levelgen::Blocklist::Load(blocklistFile);
    const std::optional<levelgen::Blocklist> allowlist = levelgen::Blocklist::Load(allowlistFile);
    if (!blocklist || !allowlist) {
        std::cerr << "levelgen: cannot read the blocklist " << blocklistFile << " or the allow-list "
                  << allowlistFile << '\n';
        return 1;
    }
    // The public lists must all be in before the word bank is loaded, since the bank tests each
    // word against the blocklist once, while loading. The allow-list is passed only here, so it
    // plays no part in loading the first blocklist.
    for (const std::string& file : publicListFiles)
        if (!blocklist->AddPublicList(file, *allowlist)) return 1;
    const std::optional<meaningsgen::WordNet> wordNet = meaningsgen::WordNet::Load(wordNetDir);
    if (!wordNet) return 1;
    const std::optional<levelgen::WordBank> bank = levelgen::WordBank::Load(scowlDir, *blocklist, *wordNet);
    if (!bank) return 1;

    // The generator keeps a reference to the bank and pointers to its words, so the bank is
    // declared first and destroyed last.
    levelgen::LevelGenerator generator(*bank, seed);
    WheelSizes wheelSizes;
    int days = 0;
    if (!WriteChapters(generator, levelsDir, wheelSizes)) return 1;
    if (!dailyDir.empty() && !WriteDays(generator, dailyDir, days)) return 1;
    std::cout << "levelgen: wrote "
              << levelgen::ChapterPlan::kChapters * levelgen::ChapterPlan::kLevelsPerChapter << " levels to "
              << levelsDir << " and " << days << " days from " << bank->Words().size() << " words ("
              << blocklist->Size() << " blocked, " << bank->OffensiveLeftOut() << " only offensive), seed "
              << seed << "\n";
    // The map lists the sizes in ascending order; only chapter levels are counted, not the days.
    for (const auto& [size, count] : wheelSizes)
        std::cout << "  " << size << "-letter wheels: " << count << '\n';
    return 0;
}

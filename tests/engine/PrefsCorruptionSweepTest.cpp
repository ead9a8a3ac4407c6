// Damage swept over every byte of a small played store: every truncation length of every file,
// each file deleted or zero-filled, and seeded bit flips. Every start must succeed with a writable
// store, every value read back must be one the game wrote, no key may be lost unless each record
// holding it was damaged, and every loss must be told: the store was closed cleanly, so even a cut
// log lost writes that had been synced. LEXO_LONG_STORE_SWEEP=N runs N flips more and N kills of a
// process in the middle of its repair.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <random>

#include "engine/Debug.h"
#include "engine/PrefsStore.h"
#include "support/StoreDamageSweep.h"
#include "support/StoreFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Figures = StoreDamageSweep::Figures;

class PrefsCorruptionSweepTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        PlaySmallStore(StoreDir());
        sweep = std::make_unique<StoreDamageSweep>(StoreDir(), root);
        ASSERT_GE(sweep->KeysWritten(), 40u);
        Debug::TakeCaptured();
    }

    std::vector<std::string> Files() const { return sweep->Files(); }

    void Flips(int count, std::uint32_t seed, Figures& figures) {
        std::mt19937 random(seed);
        for (int i = 0; i < count; ++i) figures += sweep->Flip(random);
    }

    static void Expect(const Figures& figures) {
        std::cout << figures.trials << " damaged starts, " << figures.failedStarts << " failed, "
                  << figures.keysLostBeyondDamage << " key(s) lost beyond the damaged records, "
                  << figures.silentLosses << " loss(es) untold\n";
        EXPECT_EQ(figures.failedStarts, 0);
        EXPECT_EQ(figures.keysLostBeyondDamage, 0);
        EXPECT_EQ(figures.foreignValues, 0);
        EXPECT_EQ(figures.silentLosses, 0) << "loss(es) untold";
    }

    // Each file of the store deleted, then each zero-filled (emptied is a cut to length 0).
    Figures RemovalsAndZeroFills() const {
        Figures figures;
        for (const std::string& file : Files()) {
            figures += sweep->Remove(file);
            figures += sweep->ZeroFill(file);
        }
        return figures;
    }

    std::unique_ptr<StoreDamageSweep> sweep;
};

// Each kind of file is its own case, so the sweep runs in parallel.
class TruncationSweepTest : public PrefsCorruptionSweepTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(TruncationSweepTest, EveryLengthOfTheFileStartsAndKeepsTheRest) {
    Figures figures;
    for (const std::string& file : Files()) {
        if (file.find(GetParam()) == std::string::npos) continue;
        for (std::size_t length = 0; length < sweep->Bytes(file).size(); ++length)
            figures += sweep->Truncate(file, length);
    }
    EXPECT_GT(figures.trials, 0);
    Expect(figures);
}

INSTANTIATE_TEST_SUITE_P(PrefsCorruption, TruncationSweepTest,
                         ::testing::Values("000005", "000008", ".log", "MANIFEST", "CURRENT"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

TEST_F(PrefsCorruptionSweepTest, EveryFileDeletedOrZeroFilledStartsAndIsTold) {
    const Figures figures = RemovalsAndZeroFills();
    EXPECT_EQ(figures.trials, 2 * static_cast<int>(Files().size()));
    Expect(figures);
}

class FlipSweepTest : public PrefsCorruptionSweepTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(FlipSweepTest, ASeededThousandFlipsAllStartAndKeepWhatTheChecksProve) {
    Figures figures;
    Flips(1000, GetParam(), figures);
    Expect(figures);
}

INSTANTIATE_TEST_SUITE_P(PrefsCorruption, FlipSweepTest, ::testing::Values(1u, 2u, 3u));

// A burst of two to eight flips close together can pass a log's checks as a torn tail, or garble
// a length so that LevelDB drops the rest of the log: it must be told all the same.
TEST_F(PrefsCorruptionSweepTest, ThreeThousandSeededBurstsOfFlipsAllStartAndAreTold) {
    std::mt19937 random(4);
    Figures figures;
    for (int i = 0; i < 3000; ++i) figures += sweep->Flip(random, 2 + static_cast<int>(random() % 7));
    Expect(figures);
}

// Outside CI: LEXO_LONG_STORE_SWEEP=N runs N more seeded flips, then N repairs each killed by
// SIGKILL at a random moment; every store must come back whole.
TEST_F(PrefsCorruptionSweepTest, LongSweepWithKillsDuringRepairWhenAsked) {
    const char* asked = std::getenv("LEXO_LONG_STORE_SWEEP");
    if (!asked) GTEST_SKIP() << "set LEXO_LONG_STORE_SWEEP=N for N flips and N kills during repairs";
    const int count = std::atoi(asked);
    Figures figures = RemovalsAndZeroFills();
    Flips(count, 1000, figures);
    Expect(figures);

    std::cout.flush();  // a forked child must not carry unwritten output
    std::mt19937 random(7);
    int kills = 0, storesLost = 0, untold = 0;
    for (int cycle = 0; cycle < count; ++cycle) {
        const fs::path trial = root / "trial";
        fs::remove_all(trial);
        fs::create_directories(trial);
        for (const auto& [name, bytes] : sweep->Pristine())
            WriteBytes(trial / name, name == "CURRENT" ? "junk" : bytes);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            PrefsStore::Open(trial).reset();
            std::_Exit(0);
        }
        usleep(random() % 2500);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        kills += WIFSIGNALED(status);
        const auto store = PrefsStore::Open(trial);
        if (store->Entries() != sweep->Played()) ++storesLost;
        if (store->TakeNotice() != PrefsStore::Notice::Restored) ++untold;
        Debug::TakeCaptured();
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().filename().string().starts_with("trial.")) fs::remove_all(entry.path());
    }
    std::cout << kills << " repairs killed, " << storesLost << " store(s) not whole afterwards, " << untold
              << " repair(s) untold\n";
    EXPECT_EQ(storesLost, 0);
    EXPECT_EQ(untold, 0) << "a kill before the notice showed must not hide the repair";
}

}  // namespace
}  // namespace engine

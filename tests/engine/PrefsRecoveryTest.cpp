#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "engine/Debug.h"
#include "engine/PrefsLedger.h"
#include "engine/PrefsStore.h"
#include "support/FaultEnv.h"
#include "support/StoreFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Notice = PrefsStore::Notice;

// Every key a finished run of PlaySmallStore leaves, read back from a healthy copy.
class PrefsRecoveryTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        PlaySmallStore(StoreDir());
        fs::copy(StoreDir(), root / "readback", fs::copy_options::recursive);
        played = PrefsStore::Open(root / "readback")->Entries();  // opening turns the log into a table
        fs::remove_all(root / "readback");
        Debug::TakeCaptured();
    }

    // The keys of the run whose writes sit in the log, which the damage below leaves alone.
    static bool FromTheLog(const std::string& key) { return key.starts_with("Chapter 3"); }

    std::size_t KeysKept(const PrefsStore& store) const {
        std::size_t kept = 0;
        for (const auto& [key, value] : played)
            if (store.HasKey(key)) ++kept;
        return kept;
    }

    std::vector<fs::path> Tables() const {
        std::vector<fs::path> tables;
        for (const auto& entry : fs::directory_iterator(StoreDir()))
            if (entry.path().extension() == ".ldb") tables.push_back(entry.path());
        std::ranges::sort(tables);
        return tables;
    }

    PrefsStore::KeyValues played;
};

// [SECTION] Damaged tables

struct TableDamage {
    const char* name;
    void (*apply)(const fs::path& table);
};

const TableDamage kTableDamages[] = {
    {"Truncated", [](const fs::path& table) { fs::resize_file(table, fs::file_size(table) / 2); }},
    {"Empty", [](const fs::path& table) { fs::resize_file(table, 0); }},
    {"FolderInItsPlace",
     [](const fs::path& table) {
         fs::remove(table);
         fs::create_directory(table);
     }},
};

class DamagedTableTest : public PrefsRecoveryTest, public ::testing::WithParamInterface<TableDamage> {};

// LevelDB answers these with an I/O error; they are damage all the same, and a store played from a
// copy would lose every run's progress.
TEST_P(DamagedTableTest, IsRepairedOnceAndTheNextRunKeepsItsProgress) {
    GetParam().apply(Tables().front());
    {
        auto store = PrefsStore::Open(StoreDir());
        EXPECT_EQ(MovedAside().size(), 1u);
        EXPECT_EQ(store->TakeNotice(), Notice::Restored);
        for (const auto& [key, value] : played)
            EXPECT_TRUE(!FromTheLog(key) || store->HasKey(key)) << key << " lay in sound files";
        store->SetInt("GamePlayCount", 7);
    }
    Debug::TakeCaptured();
    auto next = PrefsStore::Open(StoreDir());
    EXPECT_TRUE(Debug::TakeCaptured().empty()) << "the repaired store is healthy";
    EXPECT_EQ(next->TakeNotice(), std::nullopt);
    EXPECT_EQ(next->GetInt("GamePlayCount"), 7) << "the run after the repair was kept";
    EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PrefsRecovery, DamagedTableTest, ::testing::ValuesIn(kTableDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsRecoveryTest, OneBadBlockCostsOnlyTheKeysInIt) {
    const fs::path older = Tables().front();
    std::string bytes = ReadBytes(older);
    bytes[10] = static_cast<char>(bytes[10] ^ 0x01);
    WriteBytes(older, bytes);

    auto store = PrefsStore::Open(StoreDir());
    EXPECT_EQ(store->TakeNotice(), Notice::Restored);
    std::size_t fromOtherFiles = 0;
    for (const auto& [key, value] : played) fromOtherFiles += !key.starts_with("Chapter 1");
    EXPECT_GE(KeysKept(*store), fromOtherFiles) << "the second table and the log are sound";
}

// The index block is read at open; without checks a flip there aborted inside LevelDB, or dropped
// keys unnoticed.
TEST_F(PrefsRecoveryTest, AFlipInATableIndexIsDetectedAndTold) {
    const fs::path table = Tables().front();
    std::string bytes = ReadBytes(table);
    const std::size_t inIndex = bytes.size() - 48 - 12;  // before the footer: the index block's entries
    for (int bit = 0; bit < 8; ++bit) {
        std::string flipped = bytes;
        flipped[inIndex] = static_cast<char>(flipped[inIndex] ^ (1 << bit));
        fs::remove_all(root / "trial");
        fs::copy(StoreDir(), root / "trial", fs::copy_options::recursive);
        WriteBytes(root / "trial" / table.filename(), flipped);
        auto store = PrefsStore::Open(root / "trial");
        EXPECT_EQ(store->TakeNotice(), Notice::Restored) << "bit " << bit;
        for (const auto& [key, value] : played)
            EXPECT_TRUE(!FromTheLog(key) || store->HasKey(key)) << key << ", bit " << bit;
    }
}

TEST_F(PrefsRecoveryTest, AFlipInTheLogIsDetectedAndTold) {
    const fs::path log = FileNamedLike(StoreDir(), ".log");
    std::string bytes = ReadBytes(log);
    ASSERT_GT(bytes.size(), 40u);
    bytes[30] = static_cast<char>(bytes[30] ^ 0x10);
    WriteBytes(log, bytes);

    auto store = PrefsStore::Open(StoreDir());
    EXPECT_EQ(store->TakeNotice(), Notice::Restored);
    EXPECT_EQ(MovedAside().size(), 1u);
    for (const auto& [key, value] : played)
        EXPECT_TRUE(FromTheLog(key) || store->HasKey(key)) << key << " lay in the tables";
}

// [SECTION] Wrong kinds of files

// Something that is not a plain file, put where a file belongs: a pipe would hold any read of it
// for ever, so the alarm turns a hang into a failure.
struct OddEntry {
    const char* name;
    void (*make)(const fs::path& path);
};

const OddEntry kOddEntries[] = {
    {"Folder", [](const fs::path& path) { fs::create_directory(path); }},
    {"LinkToDevNull", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }},
    {"Pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
};

void PutOddEntry(const OddEntry& odd, const fs::path& path) {
    fs::remove(path);
    odd.make(path);
}

struct StoreFile {
    const char* name;
    bool holdsKeys;  // the run whose keys it holds loses them with it
};

const StoreFile kStoreFiles[] = {{"CURRENT", false}, {"LOCK", false}, {".log", true}};

class OddEntryInStoreTest : public PrefsRecoveryTest,
                            public ::testing::WithParamInterface<std::tuple<StoreFile, OddEntry>> {};

// LevelDB took such an entry for a refusing disk: every start played from a copy and saved nothing.
TEST_P(OddEntryInStoreTest, IsDamageThatIsMovedAsideAndRepairedSoTheNextRunKeepsItsProgress) {
    const auto& [file, odd] = GetParam();
    PutOddEntry(odd, FileNamedLike(StoreDir(), file.name));
    alarm(30);
    {
        auto store = PrefsStore::Open(StoreDir());
        EXPECT_EQ(store->TakeNotice(), Notice::Restored);
        EXPECT_EQ(store->TakeNotice(), std::nullopt) << "the repaired store takes writes";
        EXPECT_EQ(MovedAside().size(), 1u);
        for (const auto& [key, value] : played)
            EXPECT_TRUE((file.holdsKeys && FromTheLog(key)) || store->HasKey(key)) << key << " lay in sound files";
        store->SetInt("GamePlayCount", 7);
    }
    Debug::TakeCaptured();
    auto next = PrefsStore::Open(StoreDir());
    alarm(0);
    EXPECT_TRUE(Debug::TakeCaptured().empty()) << "the repaired store is healthy";
    EXPECT_EQ(next->TakeNotice(), std::nullopt);
    EXPECT_EQ(next->GetInt("GamePlayCount"), 7) << "the run after the repair was kept";
}

INSTANTIATE_TEST_SUITE_P(PrefsRecovery, OddEntryInStoreTest,
                         ::testing::Combine(::testing::ValuesIn(kStoreFiles), ::testing::ValuesIn(kOddEntries)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             std::erase_if(name, [](char c) { return c == '.'; });
                             return name + std::get<1>(info.param).name;
                         });

// [SECTION] Writes lost from the log

struct LogDamage {
    const char* name;
    void (*apply)(const fs::path& log);
};

const LogDamage kLogDamages[] = {
    {"Deleted", [](const fs::path& log) { fs::remove(log); }},
    {"Emptied", [](const fs::path& log) { fs::resize_file(log, 0); }},
    {"CutInHalf", [](const fs::path& log) { fs::resize_file(log, fs::file_size(log) / 2); }},
    {"ZeroFilled", [](const fs::path& log) { WriteBytes(log, std::string(fs::file_size(log), '\0')); }},
    {"LinkedToDevNull",
     [](const fs::path& log) {
         fs::remove(log);
         fs::create_symlink("/dev/null", log);
     }},
};

class LostLogTest : public PrefsRecoveryTest, public ::testing::WithParamInterface<LogDamage> {};

// The store was closed cleanly, so its log held synced writes: LevelDB opened without them as if
// nothing had been there.
TEST_P(LostLogTest, IsToldOnceAndTheLogSaysWhichKeys) {
    GetParam().apply(FileNamedLike(StoreDir(), ".log"));
    {
        auto store = PrefsStore::Open(StoreDir());
        EXPECT_NE(store->Entries(), played);
        const std::optional<Notice> notice = store->TakeNotice();
        EXPECT_TRUE(notice == Notice::Lost || notice == Notice::Restored);
        EXPECT_EQ(store->TakeNotice(), std::nullopt);
        const std::vector<std::string> lines = Debug::TakeCaptured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"Coins\""), std::string::npos) << lines[0];
    }
    auto next = PrefsStore::Open(StoreDir());
    EXPECT_EQ(next->TakeNotice(), std::nullopt) << "told once";
    EXPECT_TRUE(Debug::TakeCaptured().empty());
}

INSTANTIATE_TEST_SUITE_P(PrefsRecovery, LostLogTest, ::testing::ValuesIn(kLogDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A start that found a loss and was killed before the player saw it tells it at the next start.
TEST_F(PrefsRecoveryTest, ALossIsToldAgainAfterAKillUntilItHasBeenShown) {
    fs::remove(FileNamedLike(StoreDir(), ".log"));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = PrefsStore::Open(StoreDir());
        std::raise(SIGKILL);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(PrefsStore::Open(StoreDir())->TakeNotice(), Notice::Lost);
    EXPECT_EQ(PrefsStore::Open(StoreDir())->TakeNotice(), std::nullopt);
}

// Frames flushed without sync survive a kill, and they move the store past its last synced moment:
// newer values are no loss, and a start right after a synced moment finds exactly what it held.
TEST_F(PrefsRecoveryTest, AKillAfterUnsyncedOrSyncedFramesIsNoLoss) {
    for (const bool syncedLast : {false, true}) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = PrefsStore::Open(StoreDir());
            for (int frame = 1; frame <= 6; ++frame) {
                store->SetInt("Coins", 400 + frame);
                store->SetInt("Chapter 9" + std::to_string(frame), 1);
                store->Flush(syncedLast && frame == 6);
            }
            std::raise(SIGKILL);
        }
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
        auto store = PrefsStore::Open(StoreDir());
        EXPECT_EQ(store->GetInt("Coins"), 406);
        EXPECT_EQ(store->TakeNotice(), std::nullopt) << "synced last: " << syncedLast;
        EXPECT_TRUE(Debug::TakeCaptured().empty()) << "synced last: " << syncedLast;
    }
}

// Without its record a start cannot tell what went missing: it says so, and makes a new record.
TEST_F(PrefsRecoveryTest, ALostRecordIsLoggedAndMadeAgain) {
    for (const fs::path& record : PrefsLedger::Paths(StoreDir())) fs::remove(record);
    fs::create_directory(PrefsLedger::Paths(StoreDir()).front());
    {
        auto store = PrefsStore::Open(StoreDir());
        EXPECT_EQ(store->Entries(), played);
        EXPECT_EQ(store->TakeNotice(), std::nullopt) << "the store itself is whole";
        const std::vector<std::string> lines = Debug::TakeCaptured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("a folder stood in its place"), std::string::npos) << lines[0];
        store->SetInt("Coins", 555);
    }
    fs::remove(FileNamedLike(StoreDir(), ".log"));
    EXPECT_EQ(PrefsStore::Open(StoreDir())->TakeNotice(), Notice::Lost) << "the new record guards the store";
}

TEST_F(PrefsRecoveryTest, ARecordOfAbsurdSizeIsLoggedAndTheStoreOpensWhole) {
    for (const fs::path& record : PrefsLedger::Paths(StoreDir())) fs::remove(record);
    const fs::path record = PrefsLedger::Paths(StoreDir()).front();
    WriteBytes(record, "LXLEDGR1");
    fs::resize_file(record, std::uintmax_t{1} << 40);  // sparse: a terabyte on paper
    auto store = PrefsStore::Open(StoreDir());
    EXPECT_EQ(store->Entries(), played);
    const std::vector<std::string> lines = Debug::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot be read"), std::string::npos) << lines[0];
}

// [SECTION] Folders in the way

TEST_F(PrefsRecoveryTest, AFileWhereTheFolderBelongsIsMovedAsideAndANewStoreKeepsProgress) {
    fs::remove_all(StoreDir());
    WriteBytes(StoreDir(), "not a folder");
    {
        auto store = PrefsStore::Open(StoreDir());
        EXPECT_EQ(store->TakeNotice(), Notice::Restored);
        store->SetInt("Coins", 200);
    }
    ASSERT_EQ(MovedAside().size(), 1u);
    EXPECT_EQ(ReadBytes(MovedAside()[0]), "not a folder");
    EXPECT_EQ(PrefsStore::Open(StoreDir())->GetInt("Coins"), 200) << "the next start is not a first start";
}

// The salvage is made in memory and written beside the store, never in the shared temporary
// folder, where another user could redirect a predictable name; not even an entry is made there.
TEST_F(PrefsRecoveryTest, ARepairLeavesTheSharedTemporaryFolderUntouched) {
    WriteBytes(StoreDir() / "CURRENT", "junk");
    const fs::path shared = root / "shared-tmp";
    fs::create_directories(shared);
    const fs::file_time_type untouched = fs::last_write_time(shared);
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", shared.c_str(), 1);
    auto store = PrefsStore::Open(StoreDir());
    saved ? setenv("TMPDIR", savedValue.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_EQ(fs::last_write_time(shared), untouched) << "an entry was made and removed there";
    EXPECT_TRUE(fs::is_empty(shared));
    EXPECT_EQ(KeysKept(*store), played.size());
    EXPECT_TRUE(Beside(".salvage-").empty());
    EXPECT_TRUE(Beside(".ready-").empty());
}

// [SECTION] Killed during a repair

// The process dies at each file operation of a repair in turn; whatever the moment, the next start
// has every salvaged key, tells the player of the repair the killed run never showed, and leaves
// nothing of the repair lying about.
TEST_F(PrefsRecoveryTest, AKillAtAnyStepOfARepairLosesNoKey) {
    WriteBytes(StoreDir() / "CURRENT", "junk");
    const fs::path damaged = root.string() + "-damaged";
    fs::remove_all(damaged);
    fs::copy(StoreDir(), damaged, fs::copy_options::recursive);
    int kills = 0;
    for (int step = 1; step < 1000; ++step) {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(damaged, StoreDir(), fs::copy_options::recursive);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            FaultEnv env;
            env.KillAt(step);
            PrefsStore::Open(StoreDir(), &env).reset();
            std::_Exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status);
        auto store = PrefsStore::Open(StoreDir());
        ASSERT_EQ(store->Entries(), played) << "killed at step " << step;
        EXPECT_EQ(store->TakeNotice(), Notice::Restored) << "killed at step " << step;
        EXPECT_TRUE(Beside(".salvage-").empty()) << step;
        EXPECT_TRUE(Beside(".ready-").empty()) << step;
        if (!killed) break;
        ++kills;
    }
    fs::remove_all(damaged);
    std::cout << kills << " repairs killed, one at each of their file operations\n";
    EXPECT_GT(kills, 10) << "a repair takes many steps";
}

// [SECTION] Two copies

TEST_F(PrefsRecoveryTest, ASecondCopyLeavesTheStoreItDoesNotHoldUntouched) {
    auto first = PrefsStore::Open(StoreDir());
    first->SetInt("Coins", 295);
    first->Flush(false);

    auto second = PrefsStore::Open(StoreDir());
    EXPECT_TRUE(second->HeldByAnotherCopy());
    EXPECT_FALSE(first->HeldByAnotherCopy());
    second->SetInt("Coins", 281);
    second->Flush(true);
    first->SetInt("ProceduralId", 15);
    first.reset();
    second.reset();

    auto next = PrefsStore::Open(StoreDir());
    EXPECT_EQ(next->GetInt("Coins"), 295);
    EXPECT_EQ(next->GetInt("ProceduralId"), 15);
    EXPECT_TRUE(MovedAside().empty());
}

class OddLockTest : public PrefsRecoveryTest, public ::testing::WithParamInterface<OddEntry> {};

// Such a lock could not be taken: the guard was off and a second copy ran on the same store.
TEST_P(OddLockTest, IsMovedAsideAndTheGuardHolds) {
    PutOddEntry(GetParam(), root / "prefs.lock");
    alarm(30);
    auto first = PrefsStore::Open(StoreDir());
    EXPECT_FALSE(first->HeldByAnotherCopy());
    EXPECT_EQ(first->TakeNotice(), std::nullopt);
    const std::vector<std::string> lines = Debug::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved it to"), std::string::npos) << lines[0];
    EXPECT_TRUE(PrefsStore::Open(StoreDir())->HeldByAnotherCopy()) << "a second copy is kept out";
    first->SetInt("Coins", 990);
    first.reset();
    EXPECT_EQ(PrefsStore::Open(StoreDir())->GetInt("Coins"), 990);
    alarm(0);
}

INSTANTIATE_TEST_SUITE_P(PrefsRecovery, OddLockTest, ::testing::ValuesIn(kOddEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock is the system's: a copy killed while holding it leaves no stale lock behind.
TEST_F(PrefsRecoveryTest, AStoreHeldByALiveProcessIsRefusedAndFreedWhenItIsKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = PrefsStore::Open(StoreDir());
        char byte = 1;
        (void)!write(ready[1], &byte, 1);
        pause();
        std::_Exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(PrefsStore::Open(StoreDir())->HeldByAnotherCopy());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    auto store = PrefsStore::Open(StoreDir());
    EXPECT_FALSE(store->HeldByAnotherCopy());
    EXPECT_EQ(store->Entries(), played);
}

}  // namespace
}  // namespace engine

/*
 * Checks PrefsStore from outside: a test writes values, closes or kills the store, then opens the
 * same folder again and compares what comes back. What links the two halves is the folder on disk,
 * so a store is closed before it is reopened or damaged. The damage cases run one shared test over
 * a table of ways to spoil a healthy store, checking the folder set aside, the salvage and the
 * next start. Log lines collected by Debug are counted as well, which is why they are taken right
 * after the step under test.
 */
#include <gtest/gtest.h>
#include <leveldb/db.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "engine/Debug.h"
#include "engine/PrefsStore.h"
#include "support/StoreFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = PrefsStore::Value;

// Looks at the top level only. LevelDB appends each write to its log there, so the growth between
// two calls is what a flush wrote.
std::uintmax_t FolderSize(const fs::path& dir) {
    std::uintmax_t size = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) size += entry.file_size();
    return size;
}

// Refuses every file write of this process while it lives, as a full disk does; unlike a read-only
// folder this also holds for root, whom the tests may run as.
class RefusedFileWrites {
public:
    // The signal is ignored before the limit drops: a write past RLIMIT_FSIZE raises SIGXFSZ,
    // which by default ends the process. Once ignored, the write fails with EFBIG and the store
    // gets an error to handle.
    RefusedFileWrites() {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes to 0. The hard limit is kept, because an unprivileged process
        // may raise its soft limit back up to the hard one but cannot raise a lowered hard one.
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        Debug::SetEcho(false);  // stderr may be a file too
    }
    // The limit is lifted before the old signal handler returns, so no write can meet a limit of 0
    // while SIGXFSZ is still deadly.
    ~RefusedFileWrites() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
        Debug::SetEcho(true);
    }

private:
    rlimit saved{};
    void (*savedHandler)(int) = nullptr;
};

class PrefsStoreTest : public StoreFixture {
protected:
    // There is no flush here: the store going out of scope writes both values. The tests below
    // look for exactly 1234 and 2.5, so a change here must be made there too.
    void WriteHealthyStore() {
        auto store = PrefsStore::Open(StoreDir());
        store->SetInt("Coins", 1234);
        store->SetFloat("CurrentTimer", 2.5f);
    }

};

TEST_F(PrefsStoreTest, ValuesOfEveryTypeSurviveCloseAndReopenUnchanged) {
    // The values sit at the edges of their types: 1e-40f is below the smallest normal float, about
    // 1.18e-38, and would read as 0 if denormals were dropped. The last text is given its length
    // of 4, since a plain literal would end at the NUL after the A.
    const PrefsStore::KeyValues written = {
        {" Level ", Value::Int(3)},
        {"Chapter ", Value::Int(12)},
        {"CurrentTimer", Value::Float(12.345f)},
        {"Denormal", Value::Float(1e-40f)},
        {"Largest", Value::Int(INT_MAX)},
        {"Negative", Value::Float(-0.5f)},
        {"Smallest", Value::Int(INT_MIN)},
        {"Text", Value::Text("LADY DAY")},
        {"TextEmpty", Value::Text("")},
        {"TextOfAnyBytes", Value::Text(std::string("A\0\xff\x01", 4))},
    };
    {
        auto store = PrefsStore::Open(StoreDir());
        for (const auto& [key, value] : written) {
            if (value.kind == Value::Kind::Text)
                store->SetString(key, value.textValue);
            else if (value.kind == Value::Kind::Float)
                store->SetFloat(key, value.floatValue);
            else
                store->SetInt(key, value.intValue);
        }
    }  // closing syncs; no explicit flush
    auto reopened = PrefsStore::Open(StoreDir());
    // Comparing all entries at once also catches a key that was added or changed its type, not
    // just one that was lost.
    EXPECT_EQ(reopened->Entries(), written);
    EXPECT_TRUE(Debug::TakeCaptured().empty()) << "a healthy store logs nothing";
}

TEST_F(PrefsStoreTest, AbsentKeysReadTheirDefaultAndReadingNeverCreatesOne) {
    auto store = PrefsStore::InMemory();
    EXPECT_EQ(store->GetInt("LastTime", 7), 7);
    EXPECT_EQ(store->GetFloat("LastTime", 2.5f), 2.5f);
    EXPECT_FALSE(store->HasKey("LastTime"));

    store->SetInt("LastTime", 0);
    EXPECT_TRUE(store->HasKey("LastTime")) << "a stored 0 is present, unlike an absent key";
    EXPECT_FALSE(store->HasKey("LastTime ")) << "keys match exactly, blanks included";

    store->SetFloat("CurrentTimer", 4.5f);
    // The key exists but holds a float, so the int read falls back to the caller's default, -1,
    // instead of converting 4.5 to 4.
    EXPECT_EQ(store->GetInt("CurrentTimer", -1), -1) << "a float is not read as an int";
    store->SetInt("CurrentTimer", 9);
    EXPECT_EQ(store->GetInt("CurrentTimer"), 9) << "a write replaces the type too";
    EXPECT_EQ(store->GetFloat("CurrentTimer", -1), -1);
}

TEST_F(PrefsStoreTest, AFlushedFrameSurvivesAKilledProcessAndAnUnflushedOneDoesNot) {
    // The store is opened in the child alone, and the parent waits for its death before opening
    // the folder, so the two never hold it together.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = PrefsStore::Open(StoreDir());
        store->SetInt("Flushed", 1);
        store->SetFloat("FlushedTimer", 0.25f);
        // Not synced, yet enough here: the bytes have reached the system, which keeps them when
        // the process dies. A power cut is a different matter and is not tested.
        store->Flush(false);
        store->SetInt("NotFlushed", 2);
        std::raise(SIGKILL);  // dies without destructors, as a killed game does
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = PrefsStore::Open(StoreDir());
    EXPECT_EQ(store->GetInt("Flushed"), 1);
    EXPECT_EQ(store->GetFloat("FlushedTimer"), 0.25f);
    EXPECT_FALSE(store->HasKey("NotFlushed"));
}

TEST_F(PrefsStoreTest, AFlushWritesOnlyTheKeysThatChanged) {
    auto store = PrefsStore::Open(StoreDir());
    // With 300 other keys in the store, a flush that rewrote everything would go far past the 40
    // bytes allowed below.
    for (int i = 0; i < 300; ++i) store->SetInt("Chapter " + std::to_string(i), 1);
    store->SetInt("Coins", 200);
    store->Flush(true);

    std::uintmax_t before = FolderSize(StoreDir());
    store->SetInt("Coins", 201);
    store->Flush(false);
    // The sizes are unsigned, so a folder that shrank would give a huge difference and fail the
    // upper bound. A LevelDB put of Coins takes 7 bytes of record header, 12 of batch header and 8
    // for tag, lengths and key: 27, leaving 13 for the value.
    const std::uintmax_t oneKey = FolderSize(StoreDir()) - before;
    EXPECT_GT(oneKey, 0u);
    EXPECT_LE(oneKey, 40u) << "one changed int under a short key, plus LevelDB's record headers";

    before = FolderSize(StoreDir());
    store->SetInt("Chapter 7", 1);  // the value it already holds
    store->Flush(false);
    store->Flush(false);
    EXPECT_EQ(FolderSize(StoreDir()), before) << "unchanged values and empty frames write nothing";
}

TEST_F(PrefsStoreTest, UnreadableValuesAreSkippedWithOneLogLineAndTheRestLoads) {
    WriteHealthyStore();
    {
        // LevelDB is used directly to plant bytes that the store's own setters would not write.
        // The inner scope closes this handle first, as LevelDB lets only one holder open a folder.
        leveldb::DB* raw = nullptr;
        ASSERT_TRUE(leveldb::DB::Open(leveldb::Options(), StoreDir().string(), &raw).ok());
        const std::unique_ptr<leveldb::DB> db(raw);
        // Three ways to be unreadable: too few bytes after the tag, a tag that is not known, and
        // too many bytes. The explicit lengths keep the byte counts exact.
        db->Put(leveldb::WriteOptions(), "Short", std::string("i\x01", 2));
        db->Put(leveldb::WriteOptions(), "UnknownTag", std::string("s\x01\x02\x03\x04", 5));
        db->Put(leveldb::WriteOptions(), "Long", "i12345");
    }
    auto store = PrefsStore::Open(StoreDir());
    const std::vector<std::string> lines = Debug::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("skipped 3"), std::string::npos) << lines[0];
    EXPECT_EQ(store->GetInt("Coins"), 1234);
    EXPECT_EQ(store->GetFloat("CurrentTimer"), 2.5f);
    for (const char* key : {"Short", "UnknownTag", "Long"}) EXPECT_FALSE(store->HasKey(key)) << key;
}

// [SECTION] Broken stores

struct Damage {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    void (*apply)(const fs::path& dir);
    const char* keptSuffix;  // files that must keep their bytes in the moved folder ("" for all)
    bool salvages;           // whether the two values of the healthy store come back
};

// CURRENT names the manifest in use. The log and tables stay whole, so both values can still be
// salvaged.
void JunkInCurrent(const fs::path& dir) {
    WriteBytes(dir / "CURRENT", "\x01\x02 not a manifest");
}
// The manifest records which tables belong to the store; the files that hold the keys are not
// touched.
void JunkInManifest(const fs::path& dir) {
    WriteBytes(FileNamedLike(dir, "MANIFEST-"), "junk");
}
// LevelDB takes a folder without CURRENT for one with no database, although the keys are still
// lying in it.
void CurrentLost(const fs::path& dir) {
    fs::remove(dir / "CURRENT");
}
// One file has a table's name but not its contents, so there is something to move aside and
// nothing to salvage.
void ForeignFilesOnly(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteBytes(dir / "000005.ldb", "not a table");
    WriteBytes(dir / "notes.txt", "someone else's");
}
// Reopening turns the log into a table; its checksum fails once a byte in its first block changes.
void GarbledTable(const fs::path& dir) {
    PrefsStore::Open(dir).reset();
    const fs::path table = FileNamedLike(dir, ".ldb");
    std::string bytes = ReadBytes(table);
    // XOR with a nonzero mask changes the byte whatever it was. Both values share that first
    // block, so neither comes back.
    bytes[4] = static_cast<char>(bytes[4] ^ 0x5A);
    WriteBytes(table, bytes);
}

class BrokenStoreTest : public PrefsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(BrokenStoreTest, IsMovedAsideWholeAndPlayGoesOnWithWhatWasSalvaged) {
    const Damage& damage = GetParam();
    WriteHealthyStore();
    damage.apply(StoreDir());
    // Read after the damage and before the open, so the moved folder is compared with what the
    // store actually found.
    FileBytes original = ReadFolder(StoreDir());
    std::erase_if(original, [&](const auto& file) { return !file.first.ends_with(damage.keptSuffix); });
    // Without this, a suffix that matched no file would let the comparison loop pass without
    // checking anything.
    ASSERT_FALSE(original.empty());
    // Some damage opens a store itself; its lines are dropped so that the count below covers only
    // the open under test.
    Debug::TakeCaptured();

    auto store = PrefsStore::Open(StoreDir());

    const std::vector<fs::path> aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    // The whole name must match: eight digits, a dash and six digits, with nothing after them.
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(), std::regex(R"(prefs\.broken-\d{8}-\d{6})")))
        << aside[0];
    const FileBytes moved = ReadFolder(aside[0]);
    for (const auto& [name, bytes] : original) {
        ASSERT_TRUE(moved.contains(name)) << name << " was lost";
        EXPECT_EQ(moved.at(name), bytes) << name << " was changed";
    }

    const std::vector<std::string> lines = Debug::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved it to " + aside[0].string()), std::string::npos) << lines[0];
    const std::string salvaged = damage.salvages ? "salvaged 2 key(s)" : "salvaged 0 key(s)";
    EXPECT_NE(lines[0].find(salvaged), std::string::npos) << lines[0];

    EXPECT_EQ(store->GetInt("Coins"), damage.salvages ? 1234 : 0);
    store->SetInt("GamePlayCount", 1);
    store.reset();
    auto reopened = PrefsStore::Open(StoreDir());
    EXPECT_TRUE(Debug::TakeCaptured().empty()) << "the new store is healthy";
    EXPECT_EQ(reopened->GetInt("GamePlayCount"), 1);
    // This run never set CurrentTimer, so finding 2.5 after a reopen shows that the salvage
    // reached the disk and was not just held in memory.
    EXPECT_EQ(reopened->GetFloat("CurrentTimer"), damage.salvages ? 2.5f : 0.0f) << "salvage was written out";
}

INSTANTIATE_TEST_SUITE_P(PrefsStore, BrokenStoreTest,
                         ::testing::Values(Damage{"JunkInCurrent", JunkInCurrent, "", true},
                                           Damage{"JunkInManifest", JunkInManifest, "", true},
                                           Damage{"CurrentLost", CurrentLost, "", true},
                                           Damage{"ForeignFilesOnly", ForeignFilesOnly, "", false},
                                           Damage{"GarbledTable", GarbledTable, ".ldb", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both rounds can fall within the same second, where names built from the time would be equal; two
// folders must remain even then.
TEST_F(PrefsStoreTest, AStoreBrokenTwiceKeepsBothOldFoldersAside) {
    for (int round = 0; round < 2; ++round) {
        WriteHealthyStore();
        JunkInCurrent(StoreDir());
        PrefsStore::Open(StoreDir()).reset();
    }
    EXPECT_EQ(MovedAside().size(), 2u);
}

// [SECTION] Folders that refuse us

TEST_F(PrefsStoreTest, AFolderThatCannotBeCreatedLeavesPlayInMemoryWithOneLogLine) {
    // A path below a regular file cannot be created by anyone, root included, so the refusal does
    // not depend on permissions.
    WriteBytes(root / "file", "a regular file");
    auto store = PrefsStore::Open(root / "file" / "prefs");
    store->SetInt("Coins", 5);
    store->Flush(false);
    store->Flush(true);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    // Closed before the lines are taken, so that a second complaint made while closing would be
    // counted too.
    store.reset();
    const std::vector<std::string> lines = Debug::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot create"), std::string::npos) << lines[0];
}

TEST_F(PrefsStoreTest, RefusedWritesLogOnceKeepTheKeysAndAreRetriedAtTheNextSyncedFlush) {
    auto store = PrefsStore::Open(StoreDir());
    store->SetInt("Coins", 1);
    store->SetInt("IsZero", 1);
    store->Flush(false);
    {
        // Lives for this block only. The three flushes inside are refused, and writes work again
        // before the lines are read and the synced flush below is made.
        const RefusedFileWrites refused;
        store->SetInt("Coins", 2);
        store->Flush(false);
        store->SetFloat("CurrentTimer", 3.5f);
        store->Flush(false);
        store->Flush(true);
    }
    std::vector<std::string> lines = Debug::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot write"), std::string::npos) << lines[0];
    EXPECT_EQ(store->GetInt("Coins"), 2) << "play goes on from memory";
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::CannotSave);
    EXPECT_EQ(store->TakeNotice(), std::nullopt) << "one notice for the whole refusal";

    // Nothing was set since the refusal, so this flush has only the kept keys to write: Coins at 2
    // and CurrentTimer at 3.5, both checked after the reopen.
    store->Flush(true);
    lines = Debug::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("again"), std::string::npos) << lines[0];

    store.reset();
    auto reopened = PrefsStore::Open(StoreDir());
    EXPECT_EQ(reopened->GetInt("Coins"), 2);
    EXPECT_EQ(reopened->GetFloat("CurrentTimer"), 3.5f);
    EXPECT_EQ(reopened->GetInt("IsZero"), 1) << "what was durable before the refusal is kept";
}

}  // namespace
}  // namespace engine

// Damage swept over every byte of a small played store: every truncation length of every file and
// seeded bit flips. Every start must succeed with a writable store, every value read back must be
// one the game wrote, and no key may be lost unless each record holding it was damaged.
// LEXO_LONG_STORE_SWEEP=N runs N flips more and N kills of a process in the middle of its repair.
#include <gtest/gtest.h>
#include <leveldb/env.h>
#include <leveldb/options.h>
#include <leveldb/table.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "engine/Debug.h"
#include "engine/PrefsStore.h"
#include "support/StoreFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Where each version of each key lies in the store's files. A table is one unit (a small store's
// tables hold one data block, and a table whose footer or index is hit cannot be read at all); a
// log is split into its records, LevelDB's unit of checking.
struct Unit {
    std::string file;
    std::size_t begin = 0, end = 0;  // the bytes of a log record; the whole file for a table
    std::vector<std::pair<std::string, std::string>> records;
};

std::uint32_t Varint(std::string_view& bytes) {
    std::uint32_t value = 0;
    for (int shift = 0; !bytes.empty() && shift <= 28; shift += 7) {
        const auto byte = static_cast<std::uint8_t>(bytes.front());
        bytes.remove_prefix(1);
        value |= std::uint32_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) break;
    }
    return value;
}

// A write batch: sequence (8 bytes), count (4), then tagged puts of length-prefixed key and value.
void ReadBatch(std::string_view bytes, Unit& unit) {
    bytes.remove_prefix(std::min<std::size_t>(12, bytes.size()));
    while (bytes.size() > 1 && bytes.front() == 1) {
        bytes.remove_prefix(1);
        const std::uint32_t keySize = Varint(bytes);
        const std::string key(bytes.substr(0, keySize));
        bytes.remove_prefix(std::min<std::size_t>(keySize, bytes.size()));
        const std::uint32_t valueSize = Varint(bytes);
        unit.records.emplace_back(key, std::string(bytes.substr(0, valueSize)));
        bytes.remove_prefix(std::min<std::size_t>(valueSize, bytes.size()));
    }
}

// LevelDB's log: 32 KiB blocks of fragments, each a 7-byte header (checksum, length, type) and data.
void ReadLog(const std::string& name, const std::string& bytes, std::vector<Unit>& units) {
    constexpr std::size_t kBlock = 32768, kHeader = 7;
    Unit unit{.file = name};
    std::string batch;
    for (std::size_t at = 0; at + kHeader <= bytes.size();) {
        if (kBlock - at % kBlock < kHeader) {
            at += kBlock - at % kBlock;
            continue;
        }
        const std::size_t length =
            static_cast<std::uint8_t>(bytes[at + 4]) | static_cast<std::uint8_t>(bytes[at + 5]) << 8;
        const int type = bytes[at + 6];
        if (type == 1 || type == 2) unit.begin = at;
        batch.append(bytes, at + kHeader, length);
        at += kHeader + length;
        if (type == 1 || type == 4) {
            unit.end = at;
            ReadBatch(batch, unit);
            units.push_back(unit);
            unit.records.clear();
            batch.clear();
        }
    }
}

void ReadTable(const fs::path& file, std::vector<Unit>& units) {
    leveldb::RandomAccessFile* raw = nullptr;
    ASSERT_TRUE(leveldb::Env::Default()->NewRandomAccessFile(file.string(), &raw).ok());
    const std::unique_ptr<leveldb::RandomAccessFile> access(raw);
    leveldb::Table* opened = nullptr;
    ASSERT_TRUE(leveldb::Table::Open(leveldb::Options(), raw, fs::file_size(file), &opened).ok());
    const std::unique_ptr<leveldb::Table> table(opened);
    Unit unit{.file = file.filename().string(), .end = fs::file_size(file)};
    const std::unique_ptr<leveldb::Iterator> it(table->NewIterator(leveldb::ReadOptions()));
    for (it->SeekToFirst(); it->Valid(); it->Next()) {
        const leveldb::Slice internal = it->key();
        unit.records.emplace_back(std::string(internal.data(), internal.size() - 8), it->value().ToString());
    }
    units.push_back(unit);
}

struct Damage {
    std::string file;
    std::size_t from = 0, to = 0;  // the damaged bytes
};

struct Figures {
    int trials = 0;
    int failedStarts = 0;
    int keysLostBeyondDamage = 0;
    int foreignValues = 0;  // keys or values the game never wrote
    int silentLosses = 0;   // starts that lost or rolled back progress without a notice
};

// The stored form of a value: a type tag and four little-endian bytes.
std::string Encoded(const PrefsStore::Value& value) {
    const auto bits = value.isFloat ? std::bit_cast<std::uint32_t>(value.floatValue)
                                    : static_cast<std::uint32_t>(value.intValue);
    std::string bytes(1, value.isFloat ? 'f' : 'i');
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(bits >> (8 * i));
    return bytes;
}

class PrefsCorruptionSweepTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        PlaySmallStore(StoreDir());
        pristine = ReadFolder(StoreDir());
        fs::copy(StoreDir(), root / "readback", fs::copy_options::recursive);
        played = PrefsStore::Open(root / "readback")->Entries();
        fs::remove_all(root / "readback");
        for (const auto& [name, bytes] : pristine) {
            if (name.ends_with(".log")) ReadLog(name, bytes, units);
            if (name.ends_with(".ldb")) ReadTable(StoreDir() / name, units);
        }
        for (const Unit& unit : units)
            for (const auto& [key, value] : unit.records) written[key].insert(value);
        ASSERT_GE(written.size(), 40u);
        Debug::TakeCaptured();
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : pristine)
            if (name != "LOCK") names.push_back(name);
        return names;
    }

    // Keys that must come back: those with a version in a unit the damage did not touch.
    std::set<std::string> Expected(const Damage& damage) const {
        std::set<std::string> keys;
        for (const Unit& unit : units) {
            const bool hit = unit.file == damage.file && unit.begin < damage.to && damage.from < unit.end;
            if (!hit)
                for (const auto& [key, value] : unit.records) keys.insert(key);
        }
        return keys;
    }

    // Opens the damaged copy, checks it, and proves the store it leaves takes writes that last.
    void Try(const std::string& file, std::string bytes, const Damage& damage, Figures& figures) {
        const fs::path trial = root / "trial";
        fs::remove_all(trial);
        fs::create_directories(trial);
        for (const auto& [name, original] : pristine)
            WriteBytes(trial / name, name == file ? bytes : original);
        ++figures.trials;
        {
            auto store = PrefsStore::Open(trial);
            for (const std::string& key : Expected(damage))
                if (!store->HasKey(key)) ++figures.keysLostBeyondDamage;
            for (const auto& [key, value] : store->Entries())
                if (!written.contains(key) || !written.at(key).contains(Encoded(value)))
                    ++figures.foreignValues;
            if (store->Entries() != played && !store->TakeNotice()) ++figures.silentLosses;
            store->SetInt("AfterDamage", figures.trials);
        }
        if (PrefsStore::Open(trial)->GetInt("AfterDamage") != figures.trials) ++figures.failedStarts;
        Debug::TakeCaptured();
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().filename().string().starts_with("trial.")) fs::remove_all(entry.path());
    }

    void Flips(int count, std::uint32_t seed, Figures& figures) {
        std::mt19937 random(seed);
        const std::vector<std::string> files = Files();
        for (int i = 0; i < count; ++i) {
            const std::string& file = files[random() % files.size()];
            std::string bytes = pristine.at(file);
            if (bytes.empty()) continue;
            const std::size_t at = random() % bytes.size();
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
            Try(file, bytes, {file, at, at + 1}, figures);
        }
    }

    // A torn log tail is what a killed process leaves, so cutting a log may lose its last frames
    // without a notice; a flip never may.
    static void Expect(const Figures& figures, bool lossesTold) {
        std::cout << figures.trials << " damaged starts, " << figures.failedStarts << " failed, "
                  << figures.keysLostBeyondDamage << " key(s) lost beyond the damaged records, "
                  << figures.silentLosses << " loss(es) untold\n";
        EXPECT_EQ(figures.failedStarts, 0);
        EXPECT_EQ(figures.keysLostBeyondDamage, 0);
        EXPECT_EQ(figures.foreignValues, 0);
        EXPECT_TRUE(!lossesTold || figures.silentLosses == 0) << figures.silentLosses << " loss(es) untold";
    }

    FileBytes pristine;
    PrefsStore::KeyValues played;  // the state the played store holds
    std::vector<Unit> units;
    std::map<std::string, std::set<std::string>> written;  // every value each key was ever given
};

// Each kind of file is its own case, so the sweep runs in parallel.
class TruncationSweepTest : public PrefsCorruptionSweepTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(TruncationSweepTest, EveryLengthOfTheFileStartsAndKeepsTheRest) {
    Figures figures;
    for (const std::string& file : Files()) {
        if (file.find(GetParam()) == std::string::npos) continue;
        const std::string& bytes = pristine.at(file);
        for (std::size_t length = 0; length < bytes.size(); ++length)
            Try(file, bytes.substr(0, length), {file, length, bytes.size()}, figures);
    }
    EXPECT_GT(figures.trials, 0);
    Expect(figures, std::string_view(GetParam()) != ".log");
}

INSTANTIATE_TEST_SUITE_P(PrefsCorruption, TruncationSweepTest,
                         ::testing::Values("000005", "000008", ".log", "MANIFEST", "CURRENT"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

class FlipSweepTest : public PrefsCorruptionSweepTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(FlipSweepTest, ASeededThousandFlipsAllStartAndKeepWhatTheChecksProve) {
    Figures figures;
    Flips(1000, GetParam(), figures);
    Expect(figures, true);
}

INSTANTIATE_TEST_SUITE_P(PrefsCorruption, FlipSweepTest, ::testing::Values(1u, 2u, 3u));

// Outside CI: LEXO_LONG_STORE_SWEEP=N runs N more seeded flips, then N repairs each killed by
// SIGKILL at a random moment; every store must come back whole.
TEST_F(PrefsCorruptionSweepTest, LongSweepWithKillsDuringRepairWhenAsked) {
    const char* asked = std::getenv("LEXO_LONG_STORE_SWEEP");
    if (!asked) GTEST_SKIP() << "set LEXO_LONG_STORE_SWEEP=N for N flips and N kills during repairs";
    const int count = std::atoi(asked);
    Figures figures;
    Flips(count, 1000, figures);
    Expect(figures, true);

    std::cout.flush();  // a forked child must not carry unwritten output
    std::mt19937 random(7);
    int kills = 0, storesLost = 0;
    for (int cycle = 0; cycle < count; ++cycle) {
        const fs::path trial = root / "trial";
        fs::remove_all(trial);
        fs::create_directories(trial);
        for (const auto& [name, bytes] : pristine)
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
        if (PrefsStore::Open(trial)->Entries() != played) ++storesLost;
        Debug::TakeCaptured();
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().filename().string().starts_with("trial.")) fs::remove_all(entry.path());
    }
    std::cout << kills << " repairs killed, " << storesLost << " store(s) not whole afterwards\n";
    EXPECT_EQ(storesLost, 0);
}

}  // namespace
}  // namespace engine

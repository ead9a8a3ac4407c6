#include "engine/PrefsStore.h"

#include <leveldb/db.h>
#include <leveldb/env.h>
#include <leveldb/write_batch.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdint>
#include <ctime>
#include <optional>

#include "engine/Debug.h"

// [SECTION] Encoding
// [SECTION] LevelDB access
// [SECTION] Broken folders
// [SECTION] Reads and writes
// [SECTION] Opening and faults

namespace engine {

namespace fs = std::filesystem;

namespace {

// [SECTION] Encoding

constexpr char kIntTag = 'i';
constexpr char kFloatTag = 'f';
constexpr std::size_t kEncodedSize = 5;

void Encode(const PrefsStore::Value& value, char (&bytes)[kEncodedSize]) {
    const auto bits = value.isFloat ? std::bit_cast<std::uint32_t>(value.floatValue)
                                    : static_cast<std::uint32_t>(value.intValue);
    bytes[0] = value.isFloat ? kFloatTag : kIntTag;
    for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<char>(bits >> (8 * i));
}

std::optional<PrefsStore::Value> Decode(const leveldb::Slice& bytes) {
    if (bytes.size() != kEncodedSize || (bytes[0] != kIntTag && bytes[0] != kFloatTag)) return std::nullopt;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{static_cast<std::uint8_t>(bytes[1 + i])} << (8 * i);
    if (bytes[0] == kFloatTag) return PrefsStore::Value::Float(std::bit_cast<float>(bits));
    return PrefsStore::Value::Int(static_cast<std::int32_t>(bits));
}

// [SECTION] LevelDB access

// LevelDB's own info log would create and rotate LOG files in the folder, even in a broken one that
// must be moved aside untouched; faults are reported through the debug log instead.
class SilentLogger final : public leveldb::Logger {
    void Logv(const char*, std::va_list) override {}
};

leveldb::Options StoreOptions(bool createIfMissing) {
    static SilentLogger logger;
    leveldb::Options options;
    options.create_if_missing = createIfMissing;
    options.info_log = &logger;
    return options;
}

leveldb::Status OpenDb(const fs::path& dir, bool createIfMissing, std::unique_ptr<leveldb::DB>& db) {
    leveldb::DB* opened = nullptr;
    const leveldb::Status status = leveldb::DB::Open(StoreOptions(createIfMissing), dir.string(), &opened);
    db.reset(opened);
    return status;
}

// Values this build cannot read stay on disk untouched; the game just does not see them.
leveldb::Status ReadAll(leveldb::DB& db, const fs::path& dir, PrefsStore::KeyValues& values) {
    leveldb::ReadOptions options;
    options.verify_checksums = true;  // a garbled block must read as corruption, not as odd values
    options.fill_cache = false;
    const std::unique_ptr<leveldb::Iterator> it(db.NewIterator(options));
    int skipped = 0;
    std::string firstSkipped;
    for (it->SeekToFirst(); it->Valid(); it->Next()) {
        if (const auto value = Decode(it->value()))
            values.emplace_back(it->key().ToString(), *value);
        else if (skipped++ == 0)
            firstSkipped = it->key().ToString();
    }
    if (skipped > 0)
        Debug::Log("Preference store: skipped " + std::to_string(skipped) + " unreadable value(s) in " +
                   dir.string() + ", the first under key \"" + firstSkipped + "\"");
    return it->status();
}

// [SECTION] Broken folders

// Without a CURRENT file LevelDB takes a folder for a new store and deletes the numbered files it
// finds there, so a folder holding anything besides a lock file is not handed to it.
bool HoldsForeignFiles(const fs::path& dir) {
    std::error_code ec;
    if (fs::exists(dir / "CURRENT", ec)) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename() != "LOCK") return true;
    return false;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A rename keeps every byte of the folder for a later look and needs no free space.
std::optional<fs::path> MoveAside(const fs::path& dir, std::error_code& ec) {
    const std::string base = dir.string() + ".broken-" + LocalTimestamp();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const fs::path target =
            attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(dir, target, ec);
        if (ec) return std::nullopt;
        return target;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

// Repair rewrites the folder it works on, so it runs on a temporary copy and the source keeps its bytes.
PrefsStore::KeyValues SalvageCopy(const fs::path& source) {
    static int copies = 0;
    std::error_code ec;
    const fs::path work = fs::temp_directory_path(ec) /
                          ("lexo-prefs-salvage-" + std::to_string(getpid()) + "-" + std::to_string(++copies));
    PrefsStore::KeyValues values;
    fs::remove_all(work, ec);
    fs::copy(source, work, fs::copy_options::recursive, ec);
    leveldb::Options repair = StoreOptions(false);
    repair.paranoid_checks = true;  // checks every block, so a bad one is dropped rather than copied over
    if (!ec && leveldb::RepairDB(work.string(), repair).ok()) {
        std::unique_ptr<leveldb::DB> db;
        if (OpenDb(work, false, db).ok() && !ReadAll(*db, source, values).ok()) values.clear();
    }
    fs::remove_all(work, ec);
    return values;
}

}  // namespace

// [SECTION] Reads and writes

PrefsStore::PrefsStore(fs::path dir) : dir(std::move(dir)), batch(std::make_unique<leveldb::WriteBatch>()) {}

PrefsStore::~PrefsStore() {
    Flush(true);
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore({}));
}

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second.value;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    return value && !value->isFloat ? value->intValue : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    return value && value->isFloat ? value->floatValue : defaultValue;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Set(key, Value::Int(value));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, Value::Float(value));
}

// Rewriting the value a key already holds costs no disk bytes: some keys are set every frame unchanged.
void PrefsStore::Set(std::string_view key, Value value) {
    auto it = entries.find(key);
    if (it == entries.end()) {
        it = entries.emplace(std::string(key), Entry{.value = value}).first;
    } else if (it->second.value == value) {
        return;
    } else {
        it->second.value = value;
    }
    MarkDirty(*it);
}

void PrefsStore::MarkDirty(Map::value_type& entry) {
    if (entry.second.dirty || dir.empty()) return;
    entry.second.dirty = true;
    dirty.push_back(&entry);
}

void PrefsStore::ForgetDirty() {
    for (Map::value_type* entry : dirty) entry->second.dirty = false;
    dirty.clear();
}

PrefsStore::KeyValues PrefsStore::Entries() const {
    KeyValues result;
    result.reserve(entries.size());
    for (const auto& [key, entry] : entries) result.emplace_back(key, entry.value);
    std::ranges::sort(result, {}, &KeyValues::value_type::first);
    return result;
}

void PrefsStore::Flush(bool sync) {
    if (dir.empty() || (dirty.empty() && !(sync && unsynced))) return;
    leveldb::Status status = db ? leveldb::Status::OK() : Reconnect();
    if (status.ok()) status = WriteDirty(sync);
    if (status.ok()) {
        ReportRecovery();
        return;
    }
    // A LevelDB that failed a write may refuse every later one, so the retry starts from a fresh open.
    db.reset();
    ReportRefusal(status);
}

// An empty batch still goes out when only a sync is owed: it makes the earlier unsynced batches durable.
leveldb::Status PrefsStore::WriteDirty(bool sync) {
    batch->Clear();
    char bytes[kEncodedSize];
    for (const Map::value_type* entry : dirty) {
        Encode(entry->second.value, bytes);
        batch->Put(entry->first, leveldb::Slice(bytes, kEncodedSize));
    }
    leveldb::WriteOptions options;
    options.sync = sync;
    const leveldb::Status status = db->Write(options, batch.get());
    if (status.ok()) {
        ForgetDirty();
        unsynced = !sync;
    }
    return status;
}

// [SECTION] Opening and faults

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& requested) {
    const fs::path dir = requested.has_filename() ? requested : requested.parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::Log("Preference store: cannot create " + dir.string() + " (" + ec.message() +
                   "); progress of this run is kept in memory only");
        return InMemory();
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(dir));
    store->Load();
    return store;
}

void PrefsStore::Load() {
    if (HoldsForeignFiles(dir)) {
        ReplaceBroken("it holds files but no CURRENT file");
        return;
    }
    KeyValues values;
    leveldb::Status status = OpenDb(dir, true, db);
    if (status.ok()) status = ReadAll(*db, dir, values);
    if (status.ok()) {
        Adopt(std::move(values), false);
        return;
    }
    db.reset();
    if (!status.IsIOError()) {
        ReplaceBroken(status.ToString());
        return;
    }
    // The folder is sound but out of reach (locked by another run, read-only, full): play from a copy.
    Adopt(SalvageCopy(dir), false);
    failing = true;
    Debug::Log("Preference store: cannot open " + dir.string() + " (" + status.ToString() +
               "); playing from a copy of its " + std::to_string(entries.size()) +
               " key(s), retrying at each flush");
}

void PrefsStore::ReplaceBroken(const std::string& reason) {
    std::error_code ec;
    const std::optional<fs::path> aside = MoveAside(dir, ec);
    if (!aside) {
        const fs::path broken = std::exchange(dir, {});
        Adopt(SalvageCopy(broken), false);
        Debug::Log("Preference store at " + broken.string() + " cannot be read (" + reason +
                   ") nor moved aside (" + ec.message() + "); playing from the " +
                   std::to_string(entries.size()) + " key(s) salvaged, in memory only");
        return;
    }
    Adopt(SalvageCopy(*aside), true);
    Debug::Log("Preference store at " + dir.string() + " could not be read (" + reason + "): moved it to " +
               aside->string() + " and salvaged " + std::to_string(entries.size()) +
               " key(s) into a new store");
    Flush(true);
}

// Keys already in memory are the newer ones: they were written while the folder was out of reach.
void PrefsStore::Adopt(KeyValues values, bool markDirty) {
    for (auto& [key, value] : values) {
        const auto [it, added] = entries.try_emplace(std::move(key), Entry{.value = value});
        if (added && markDirty) MarkDirty(*it);
    }
}

leveldb::Status PrefsStore::Reconnect() {
    KeyValues values;
    leveldb::Status status = OpenDb(dir, true, db);
    if (status.ok()) status = ReadAll(*db, dir, values);
    if (status.ok()) Adopt(std::move(values), false);
    return status;
}

void PrefsStore::ReportRefusal(const leveldb::Status& status) {
    if (failing) return;
    failing = true;
    Debug::Log("Preference store: cannot write to " + dir.string() + " (" + status.ToString() +
               "); play goes on from memory, retrying at each flush");
}

void PrefsStore::ReportRecovery() {
    if (!failing) return;
    failing = false;
    Debug::Log("Preference store: writing to " + dir.string() + " again");
}

}  // namespace engine

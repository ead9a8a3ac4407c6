#include "engine/PrefsStore.h"

#include <leveldb/db.h>
#include <leveldb/env.h>
#include <leveldb/write_batch.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/Debug.h"
#include "engine/PrefsRecovery.h"
#include "engine/StoreLock.h"

// [SECTION] Encoding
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

std::optional<PrefsStore::Value> Decode(std::string_view bytes) {
    if (bytes.size() != kEncodedSize || (bytes[0] != kIntTag && bytes[0] != kFloatTag)) return std::nullopt;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{static_cast<std::uint8_t>(bytes[1 + i])} << (8 * i);
    if (bytes[0] == kFloatTag) return PrefsStore::Value::Float(std::bit_cast<float>(bits));
    return PrefsStore::Value::Int(static_cast<std::int32_t>(bits));
}

// A refused folder is retried after this many flushes with writes, doubling up to the longest pause
// (about half a second to a minute at 60 frames a second); synced flushes always retry.
constexpr int kFirstRetryPause = 30;
constexpr int kLongestRetryPause = 3600;

}  // namespace

// [SECTION] Reads and writes

PrefsStore::PrefsStore(fs::path dir, leveldb::Env* env)
    : dir(std::move(dir)), env(env ? env : leveldb::Env::Default()), batch(std::make_unique<leveldb::WriteBatch>()) {}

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
    if (!db && (!RetryDue(sync) || !Connect())) return;
    const leveldb::Status status = WriteDirty(sync);
    if (status.ok()) {
        ReportRecovery();
        return;
    }
    // A LevelDB that failed a write may refuse every later one, so the retry starts from a fresh open.
    db.reset();
    PauseRetries();
    ReportRefusal("cannot write to " + dir.string() + " (" + status.ToString() +
                  "); play goes on from memory, retrying after a growing pause");
}

// Reopening a refused folder costs a whole open and a read of its files, far more than a frame may
// spend, so a full disk is tried again only now and then.
bool PrefsStore::RetryDue(bool sync) {
    return --flushesUntilRetry <= 0 || sync;
}

void PrefsStore::PauseRetries() {
    retryPause = std::clamp(retryPause * 2, kFirstRetryPause, kLongestRetryPause);
    flushesUntilRetry = retryPause;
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

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& requested, leveldb::Env* env) {
    const fs::path dir = requested.has_filename() ? requested : requested.parent_path();
    std::error_code ec;
    fs::create_directories(dir.parent_path(), ec);
    if (ec) {
        Debug::Log("Preference store: cannot create " + dir.parent_path().string() + " (" + ec.message() +
                   "); progress of this run is kept in memory only");
        return InMemory();
    }
    StoreLock::Outcome locked = StoreLock::Outcome::Unavailable;
    std::unique_ptr<StoreLock> lock = StoreLock::Take(dir, locked);
    if (locked == StoreLock::Outcome::HeldElsewhere) {  // the caller says so: it decides whether to run on
        std::unique_ptr<PrefsStore> store = InMemory();
        store->heldElsewhere = true;
        return store;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(dir, env));
    store->lock = std::move(lock);
    store->Connect();
    return store;
}

bool PrefsStore::HeldElsewhere(const fs::path& dir) {
    StoreLock::Outcome locked = StoreLock::Outcome::Unavailable;
    StoreLock::Take(dir, locked);
    return locked == StoreLock::Outcome::HeldElsewhere;
}

// Keys already in memory are the newer ones: they were written while the folder was out of reach.
bool PrefsStore::Connect() {
    PrefsRecovery::Result result = PrefsRecovery::Open(dir, *env);
    db = std::move(result.db);
    Adopt(result.records);
    if (result.damaged && !restoreTold) notices.push_back(Notice::Restored);
    restoreTold |= result.damaged;  // a damaged store that cannot be rewritten yet is salvaged at each retry
    if (!db) {
        PauseRetries();
        ReportRefusal(result.report);
        return false;
    }
    if (!result.report.empty()) Debug::Log("Preference store: " + result.report);
    return true;
}

// Values this build cannot read stay on disk untouched; the game just does not see them.
void PrefsStore::Adopt(const std::vector<std::pair<std::string, std::string>>& records) {
    int skipped = 0;
    std::string firstSkipped;
    for (const auto& [key, bytes] : records) {
        if (const std::optional<Value> value = Decode(bytes))
            entries.try_emplace(key, Entry{.value = *value});
        else if (skipped++ == 0)
            firstSkipped = key;
    }
    if (skipped > 0)
        Debug::Log("Preference store: skipped " + std::to_string(skipped) + " unreadable value(s) in " + dir.string() +
                   ", the first under key \"" + firstSkipped + "\"");
}

std::optional<PrefsStore::Notice> PrefsStore::TakeNotice() {
    if (notices.empty()) return std::nullopt;
    const Notice notice = notices.front();
    notices.erase(notices.begin());
    return notice;
}

void PrefsStore::ReportRefusal(const std::string& line) {
    if (failing) return;
    failing = true;
    notices.push_back(Notice::CannotSave);
    Debug::Log("Preference store: " + line);
}

void PrefsStore::ReportRecovery() {
    retryPause = 0;
    flushesUntilRetry = 0;
    if (!failing) return;
    failing = false;
    Debug::Log("Preference store: writing to " + dir.string() + " again");
}

}  // namespace engine

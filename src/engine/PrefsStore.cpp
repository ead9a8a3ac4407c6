#include "engine/PrefsStore.h"

#include <leveldb/db.h>
#include <leveldb/env.h>
#include <leveldb/write_batch.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/Debug.h"
#include "engine/PrefsLedger.h"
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
constexpr char kTextTag = 't';
constexpr std::size_t kEncodedSize = 5;  // a number's tag and bytes

std::optional<PrefsStore::Value> Decode(std::string_view bytes) {
    if (!bytes.empty() && bytes[0] == kTextTag) return PrefsStore::Value::Text(std::string(bytes.substr(1)));
    if (bytes.size() != kEncodedSize || (bytes[0] != kIntTag && bytes[0] != kFloatTag)) return std::nullopt;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{static_cast<std::uint8_t>(bytes[1 + i])} << (8 * i);
    if (bytes[0] == kFloatTag) return PrefsStore::Value::Float(std::bit_cast<float>(bits));
    return PrefsStore::Value::Int(static_cast<std::int32_t>(bits));
}

// The first few keys of a list, quoted, and how many more there are.
std::string Named(const std::vector<std::string>& keys) {
    constexpr std::size_t kNamed = 5;
    std::string text;
    for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i) text += (i ? ", \"" : "\"") + keys[i] + "\"";
    return keys.size() > kNamed ? text + " and " + std::to_string(keys.size() - kNamed) + " more" : text;
}

std::string Told(const PrefsLedger::Loss& loss) {
    std::string text;
    if (!loss.missing.empty())
        text = std::to_string(loss.missing.size()) + " key(s) missing (" + Named(loss.missing) + ")";
    if (!loss.changed.empty())
        text += (text.empty() ? "" : "; ") + std::to_string(loss.changed.size()) + " key(s) back to older values (" +
                Named(loss.changed) + ")";
    return text;
}

// A refused folder is retried after this many flushes with writes, doubling up to the longest pause
// (about half a second to a minute at 60 frames a second); synced flushes always retry.
constexpr int kFirstRetryPause = 30;
constexpr int kLongestRetryPause = 3600;

}  // namespace

// [SECTION] Reads and writes

std::string PrefsStore::Encoded(const Value& value) {
    using Kind = Value::Kind;
    if (value.kind == Kind::Text) return kTextTag + value.textValue;
    const bool isFloat = value.kind == Kind::Float;
    const auto bits =
        isFloat ? std::bit_cast<std::uint32_t>(value.floatValue) : static_cast<std::uint32_t>(value.intValue);
    std::string bytes(1, isFloat ? kFloatTag : kIntTag);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(bits >> (8 * i));
    return bytes;
}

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
    return value && value->kind == Value::Kind::Int ? value->intValue : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    return value && value->kind == Value::Kind::Float ? value->floatValue : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    return std::string(value && value->kind == Value::Kind::Text ? value->textValue : defaultValue);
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

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value::Text(std::string(value)));
}

// Rewriting the value a key already holds costs no disk bytes: some keys are set every frame unchanged.
void PrefsStore::Set(std::string_view key, Value value) {
    auto it = entries.find(key);
    if (it == entries.end()) {
        it = entries.emplace(std::string(key), Entry{.value = std::move(value)}).first;
    } else if (it->second.value == value) {
        return;
    } else {
        it->second.value = std::move(value);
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
    ledger->MarkStale();
    const leveldb::Status status = WriteDirty(sync);
    if (status.ok()) {
        ReportRecovery();
        if (sync && ledger->Stale()) RecordSynced();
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
    for (const Map::value_type* entry : dirty) batch->Put(entry->first, Encoded(entry->second.value));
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
    store->ledger = std::make_unique<PrefsLedger>(dir);
    if (const std::optional<Notice> unseen = store->ledger->Held()) store->Raise(*unseen);  // a kill came first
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
    // The notice is on disk before a repair changes anything, so a kill in the middle cannot hide it;
    // the salvage a retry repeats is the same damage, already told.
    PrefsRecovery::Result result = PrefsRecovery::Open(dir, *env, [this] {
        if (!restoreTold) ledger->Hold(Notice::Restored);
    });
    db = std::move(result.db);
    Adopt(result.records);
    if (result.damaged && !restoreTold) {
        ledger->Hold(Notice::Restored);
        Raise(Notice::Restored);
    }
    restoreTold |= result.damaged;  // a damaged store that cannot be rewritten yet is salvaged at each retry
    std::string report = result.report;  // one line tells the fault and what it cost
    if (!ledgerChecked && (db || result.damaged || !result.records.empty())) {
        const std::string loss = CheckLedger(result.records);
        report = report.empty() || loss.empty() ? report + loss : report + "; " + loss;
    }
    if (!db) {
        PauseRetries();
        ReportRefusal(report);
        return false;
    }
    if (!report.empty()) Debug::Log("Preference store: " + report);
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

// Keys the record holds must all be there (the game never deletes one); with nothing written since
// the record, their values must be the same too. A folder that could not be read at all is not
// compared: its keys are out of reach, not lost. Answers what was lost, for the log.
std::string PrefsStore::CheckLedger(const std::vector<std::pair<std::string, std::string>>& records) {
    ledgerChecked = true;
    const PrefsLedger::Loss loss = ledger->Compare(records);
    std::string line;
    if (loss.Any()) {
        line = dir.string() + " lost what it held at its last synced moment: " + Told(loss);
        if (!restoreTold && ledger->Held() != Notice::Restored) {  // a restore already tells of the damage
            ledger->Hold(Notice::Lost);
            Raise(Notice::Lost);
        }
    } else if (!ledger->Recorded() && !records.empty()) {
        line = "the record of what " + dir.string() + " held at its last synced moment is " + ledger->Problem() +
               "; keys lost since then cannot be told this time";
    }
    if (db) ledger->Record(records);
    return line;
}

void PrefsStore::RecordSynced() {
    PrefsLedger::Records records;
    records.reserve(entries.size());
    for (const auto& [key, entry] : entries) records.emplace_back(key, Encoded(entry.value));
    std::ranges::sort(records, {}, &PrefsLedger::Records::value_type::first);
    ledger->Record(records);
}

void PrefsStore::Raise(Notice notice) {
    if (std::ranges::find(notices, notice) == notices.end()) notices.push_back(notice);
}

std::optional<PrefsStore::Notice> PrefsStore::TakeNotice() {
    if (notices.empty()) return std::nullopt;
    const Notice notice = notices.front();
    notices.erase(notices.begin());
    if (ledger && ledger->Held() == notice) ledger->Release();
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

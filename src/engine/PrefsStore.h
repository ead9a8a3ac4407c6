#pragma once
// The persistent key-value store. Every value lives in a hash map loaded at open, so reads and writes
// never touch the disk; Flush sends the keys written since the last flush to a LevelDB database as one
// write batch. Values are 32-bit ints or floats, stored as a type tag and four little-endian bytes, or
// texts, stored as their tag and their bytes.
//
// Faults (PrefsRecovery mends the folder): a damaged store is moved aside whole and what LevelDB's
// checks prove intact goes into a new one; a folder that refuses writes leaves play running from
// memory, the unwritten keys kept until a retry succeeds. Retries come after a growing number of
// flushes, and at every synced one. Each fault writes one line to the debug log and raises a
// notice for the player; a store another live copy holds is left alone. Beside the store a
// record (PrefsLedger) of what it held at its last synced moment tells, at the next start, keys
// lost since, and keeps a notice for the player across kills until it has been shown.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace leveldb {
class DB;
class Env;
class Status;
class WriteBatch;
}  // namespace leveldb

namespace engine {

class PrefsLedger;
class StoreLock;

class PrefsStore {
public:
    struct Value {
        enum class Kind : std::uint8_t { Int, Float, Text };
        Kind kind = Kind::Int;
        int intValue = 0;
        float floatValue = 0;
        std::string textValue;

        static Value Int(int value) { return {.kind = Kind::Int, .intValue = value}; }
        static Value Float(float value) { return {.kind = Kind::Float, .floatValue = value}; }
        static Value Text(std::string value) { return {.kind = Kind::Text, .textValue = std::move(value)}; }
        friend bool operator==(const Value&, const Value&) = default;
    };
    using KeyValues = std::vector<std::pair<std::string, Value>>;
    enum class Notice {
        Restored,    // progress was restored from damaged files: what the checks proved intact
        CannotSave,  // the disk refuses writes; progress is kept in memory until it takes them again
        Lost,        // keys saved at the last synced moment are gone: a file of the store was cut or removed
    };

    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dir,
                                            leveldb::Env* env = nullptr);  // loads or creates; never null
    static std::unique_ptr<PrefsStore> InMemory();  // a store without a disk
    static bool HeldElsewhere(const std::filesystem::path& dir);  // whether another live process holds it
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();  // flushes with sync

    int GetInt(std::string_view key, int defaultValue = 0) const;  // default unless it holds an int
    float GetFloat(std::string_view key, float defaultValue = 0) const;  // default unless it holds a float
    std::string GetString(std::string_view key,
                          std::string_view defaultValue = {}) const;  // defaultValue when absent or a number
    bool HasKey(std::string_view key) const;                             // whether key holds any value
    void SetInt(std::string_view key, int value);                        // in memory; disk at the next flush
    void SetFloat(std::string_view key, float value);                    // in memory; disk at the next flush
    void SetString(std::string_view key, std::string_view value);        // in memory; disk at the next flush
    void Flush(bool sync);      // writes the changed keys as one batch; sync also survives a power cut
    KeyValues Entries() const;  // every key with its value, sorted by key
    bool HeldByAnotherCopy() const { return heldElsewhere; }  // another live process holds the folder
    std::optional<Notice> TakeNotice();  // the oldest notice not yet taken, for the player's screen
    static std::string Encoded(const Value& value);  // the bytes a value is stored as

private:
    struct KeyHash {
        using is_transparent = void;  // finds a std::string key from a string_view without building one
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    struct Entry {
        Value value;
        bool dirty = false;
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    explicit PrefsStore(std::filesystem::path dir, leveldb::Env* env = nullptr);
    bool Connect();
    bool RetryDue(bool sync);
    void PauseRetries();
    leveldb::Status WriteDirty(bool sync);
    void Adopt(const std::vector<std::pair<std::string, std::string>>& records);
    std::string CheckLedger(const std::vector<std::pair<std::string, std::string>>& records);
    void RecordSynced();
    void Raise(Notice notice);
    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void MarkDirty(Map::value_type& entry);
    void ForgetDirty();
    void ReportRefusal(const std::string& line);
    void ReportRecovery();

    std::filesystem::path dir;        // empty for a store that lives in memory only
    leveldb::Env* env;                // LevelDB's file access (a fault-injecting one in tests)
    std::unique_ptr<StoreLock> lock;  // held while the folder is ours
    std::unique_ptr<leveldb::DB> db;  // null while the folder refuses us; reopened at a retry
    std::unique_ptr<PrefsLedger> ledger;  // null for a store that lives in memory only
    std::unique_ptr<leveldb::WriteBatch> batch;
    Map entries;
    std::vector<Map::value_type*> dirty;  // map nodes never move, so these stay valid
    bool unsynced = false;                // a batch went out without sync since the last synced one
    bool failing = false;                 // the refusal is logged; the next successful write logs again
    bool heldElsewhere = false;
    bool restoreTold = false;
    bool ledgerChecked = false;           // the start's findings were compared with the record
    int retryPause = 0;                   // flushes between retries; doubles with each failed one
    int flushesUntilRetry = 0;
    std::vector<Notice> notices;
};

}  // namespace engine

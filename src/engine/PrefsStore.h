#pragma once
// The persistent key-value store. Every value lives in a hash map loaded at open, so reads and writes
// never touch the disk; Flush sends the keys written since the last flush to a LevelDB database as one
// write batch. Values are 32-bit ints or floats, stored as a type tag and four little-endian bytes.
//
// Faults: a store that cannot be read is moved aside whole and what can be salvaged goes into a new
// one; a folder that refuses writes leaves play running from memory, with the unwritten keys retried
// at every flush. Each fault writes one line to the debug log.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace leveldb {
class DB;
class Status;
class WriteBatch;
}  // namespace leveldb

namespace engine {

class PrefsStore {
public:
    struct Value {
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0;

        static constexpr Value Int(int value) { return {.isFloat = false, .intValue = value}; }
        static constexpr Value Float(float value) { return {.isFloat = true, .floatValue = value}; }
        friend bool operator==(const Value&, const Value&) = default;
    };
    using KeyValues = std::vector<std::pair<std::string, Value>>;

    static std::unique_ptr<PrefsStore> Open(
        const std::filesystem::path& dir);          // loads or creates; never null
    static std::unique_ptr<PrefsStore> InMemory();  // a store without a disk
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();  // flushes with sync

    int GetInt(std::string_view key, int defaultValue = 0) const;  // defaultValue when absent or a float
    float GetFloat(std::string_view key, float defaultValue = 0) const;  // defaultValue when absent or an int
    bool HasKey(std::string_view key) const;                             // whether key holds either type
    void SetInt(std::string_view key, int value);                        // in memory; disk at the next flush
    void SetFloat(std::string_view key, float value);                    // in memory; disk at the next flush
    void Flush(bool sync);      // writes the changed keys as one batch; sync also survives a power cut
    KeyValues Entries() const;  // every key with its value, sorted by key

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

    explicit PrefsStore(std::filesystem::path dir);
    void Load();
    void ReplaceBroken(const std::string& reason);
    leveldb::Status Reconnect();
    leveldb::Status WriteDirty(bool sync);
    void Adopt(KeyValues values, bool markDirty);
    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void MarkDirty(Map::value_type& entry);
    void ForgetDirty();
    void ReportRefusal(const leveldb::Status& status);
    void ReportRecovery();

    std::filesystem::path dir;        // empty for a store that lives in memory only
    std::unique_ptr<leveldb::DB> db;  // null while the folder refuses us; reopened at the next flush
    std::unique_ptr<leveldb::WriteBatch> batch;
    Map entries;
    std::vector<Map::value_type*> dirty;  // map nodes never move, so these stay valid
    bool unsynced = false;                // a batch went out without sync since the last synced one
    bool failing = false;                 // the refusal is logged; the next successful write logs again
};

}  // namespace engine

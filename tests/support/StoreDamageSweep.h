#pragma once
// Damage swept over copies of a played store: truncations, removals, zero fills and bit flips of
// its files, each copy opened as a start opens it, with the record the store keeps beside it. The sweep knows where every version of every key lies in the files
// (a log record, or a whole table), so it can tell a key lost to the damage from one lost beyond
// it, and a value the game never wrote from an older one.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/PrefsStore.h"
#include "support/StoreFiles.h"

namespace leveldb {
class Env;
}

class StoreDamageSweep {
public:
    struct Figures {
        int trials = 0;
        int failedStarts = 0;          // the store left behind did not keep a write across a restart
        int keysLostBeyondDamage = 0;  // keys missing although a record holding them was untouched
        int foreignValues = 0;         // keys or values the game never wrote
        int silentLosses = 0;          // starts that lost or rolled back progress without a notice
        Figures& operator+=(const Figures& other);
    };
    struct Damage {
        std::string file;
        std::size_t from = 0, to = 0;  // the damaged bytes
    };

    // Reads the played store in storeDir; trials run in workDir/"trial" (workDir must hold nothing else)
    // and open it through trialEnv (LevelDB's own by default).
    StoreDamageSweep(const std::filesystem::path& storeDir, std::filesystem::path workDir,
                     leveldb::Env* trialEnv = nullptr);

    std::vector<std::string> Files() const;  // the store's files but its lock
    const std::string& Bytes(const std::string& file) const { return pristine.at(file); }
    const FileBytes& Pristine() const { return pristine; }                  // the played files
    const engine::PrefsStore::KeyValues& Played() const { return played; }  // what the played store holds
    std::size_t KeysWritten() const { return written.size(); }
    // Opens a copy with file replaced by bytes (removed when none), checks what it holds, and
    // proves it takes writes.
    Figures Try(const std::string& file, const std::optional<std::string>& bytes, const Damage& damage) const;
    Figures Truncate(const std::string& file, std::size_t length) const;  // file cut to length bytes
    Figures Remove(const std::string& file) const;                        // file deleted
    Figures ZeroFill(const std::string& file) const;                      // every byte of file zero
    // bits bits of one file, all drawn from random: the first anywhere, the others in the 16 bytes after it.
    Figures Flip(std::mt19937& random, int bits = 1) const;

private:
    struct Unit {  // where versions of keys lie: a log record's bytes, or a whole table
        std::string file;
        std::size_t begin = 0, end = 0;
        std::vector<std::pair<std::string, std::string>> records;
    };
    std::set<std::string> Expected(const Damage& damage) const;
    void ReadLog(const std::string& name, const std::string& bytes);
    void ReadTable(const std::filesystem::path& file);

    std::filesystem::path workDir;
    leveldb::Env* trialEnv;
    FileBytes pristine;
    FileBytes beside;  // the store's record beside it, by the ending of its name
    engine::PrefsStore::KeyValues played;  // the state the played store holds
    std::vector<Unit> units;
    std::map<std::string, std::set<std::string>> written;  // every value each key was ever given
};

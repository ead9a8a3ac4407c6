#pragma once
// Opens the LevelDB folder of the preference store and mends what it finds, so that no start
// fails and none loses what LevelDB's checks prove intact:
// - a repair cut short by a killed process is finished first;
// - a damaged store (a file that fails LevelDB's checks, a folder, link, pipe or other non-file
//   where one of its files belongs, a file where the folder belongs) is
//   salvaged in memory, the salvage is written to a new folder beside it and made durable, and
//   only then are the two swapped; the old folder is kept whole under a ".broken-" name;
// - a sound store that the file system keeps out of reach (a full disk, a read-only folder) is
//   read from a copy in memory and left as it is.
// Damage and refusal are told apart by reading the same files into memory: if LevelDB opens
// them there, the files are sound and the fault lies with the disk.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace leveldb {
class DB;
class Env;
}  // namespace leveldb

namespace engine {

class PrefsRecovery {
public:
    using Records = std::vector<std::pair<std::string, std::string>>;  // raw keys and values, by key
    struct Result {
        std::unique_ptr<leveldb::DB> db;  // the open store; null while the folder is out of reach
        Records records;                  // every record read or salvaged
        bool damaged = false;             // the records were salvaged from damaged files
        std::string report;               // one line on what was found and done; empty for a sound store
    };

    PrefsRecovery() = delete;

    // Never throws, never aborts; beforeRepair runs before each salvage changes the store's files
    // (a retry of a store that could not be rewritten salvages again).
    static Result Open(const std::filesystem::path& dir, leveldb::Env& env,
                       const std::function<void()>& beforeRepair = {});
    // Renames entry to a free ".broken-<local time>" name beside it, keeping every byte; the new path.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& entry, leveldb::Env& env,
                                                          std::string& error);
};

}  // namespace engine

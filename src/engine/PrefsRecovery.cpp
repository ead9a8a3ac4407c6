#include "engine/PrefsRecovery.h"

#include <leveldb/db.h>
#include <leveldb/env.h>
#include <leveldb/helpers/memenv.h>
#include <leveldb/write_batch.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>

#include "engine/Files.h"
#include "engine/PrefsLogSalvage.h"

// [SECTION] LevelDB access
// [SECTION] Reading in memory
// [SECTION] Folders beside the store
// [SECTION] Recovery

namespace engine {

namespace fs = std::filesystem;
using Result = PrefsRecovery::Result;
using Records = PrefsRecovery::Records;
using Hook = std::function<void()>;

namespace {

// [SECTION] LevelDB access

// LevelDB's own info log would create and rotate LOG files in the folder, even in a broken one that
// must be moved aside untouched; faults are reported through the debug log instead.
class SilentLogger final : public leveldb::Logger {
    void Logv(const char*, std::va_list) override {}
};

// Paranoid checks make LevelDB verify every block it reads (index blocks included, whose garbling
// otherwise trips an assertion inside LevelDB) and refuse a log with a bad record instead of
// dropping the rest of it unnoticed. A torn last record, as a killed process leaves, is still fine.
leveldb::Options StoreOptions(leveldb::Env& env) {
    static SilentLogger logger;
    leveldb::Options options;
    options.create_if_missing = true;
    options.paranoid_checks = true;
    options.info_log = &logger;
    options.env = &env;
    return options;
}

leveldb::Status OpenDb(const std::string& dir, leveldb::Env& env, std::unique_ptr<leveldb::DB>& db) {
    leveldb::DB* opened = nullptr;
    const leveldb::Status status = leveldb::DB::Open(StoreOptions(env), dir, &opened);
    db.reset(opened);
    return status;
}

// The iterator steps over a block that fails its checksum and goes on with the next, so the records
// read before an error are sound and so are those after it; the status tells whether any was skipped.
leveldb::Status ReadAll(leveldb::DB& db, Records& records) {
    leveldb::ReadOptions options;
    options.verify_checksums = true;
    options.fill_cache = false;
    const std::unique_ptr<leveldb::Iterator> it(db.NewIterator(options));
    for (it->SeekToFirst(); it->Valid(); it->Next())
        records.emplace_back(it->key().ToString(), it->value().ToString());
    return it->status();
}

leveldb::Status OpenAndRead(const std::string& dir, leveldb::Env& env, std::unique_ptr<leveldb::DB>& db,
                            Records& records) {
    leveldb::Status status = OpenDb(dir, env, db);
    if (status.ok()) status = ReadAll(*db, records);
    if (!status.ok()) db.reset();
    return status;
}

// [SECTION] Reading in memory

constexpr const char* kMemoryDir = "/store";

// The store's files copied into a LevelDB Env of its own, so that opening and repairing them
// touches nothing on disk and needs no free space.
class MemoryCopy {
public:
    // The copy's compactions run on the threads of the store's own Env.
    explicit MemoryCopy(leveldb::Env& base) : env(leveldb::NewMemEnv(&base)) { env->CreateDir(kMemoryDir); }

    // False, with the file system's words, when it refuses to list the folder or read a file; a
    // folder or link where a file belongs is damage, not refusal, and is left out.
    bool Load(const fs::path& dir, leveldb::Env& disk, std::string& error) {
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
            std::string bytes;
            const leveldb::Status read = leveldb::ReadFileToString(&disk, it->path().string(), &bytes);
            if (!read.ok()) {
                error = read.ToString();
                return false;
            }
            leveldb::WriteStringToFile(env.get(), bytes,
                                       std::string(kMemoryDir) + "/" + it->path().filename().string());
        }
        if (ec) error = dir.string() + ": " + ec.message();
        return !ec;
    }

    // Opening may rewrite the copy (a log turns into a table), so a copy is opened only once.
    bool OpensSound(Records& records) {
        std::unique_ptr<leveldb::DB> db;
        return OpenAndRead(kMemoryDir, *env, db, records).ok();
    }

    // LevelDB's repair rebuilds the store from the tables that pass its checks; the logs, newer
    // than every table, are salvaged apart (see PrefsLogSalvage) and written over it in order.
    Records Salvage() {
        const std::vector<std::vector<leveldb::WriteBatch>> logs = TakeLogs();
        leveldb::Options options = StoreOptions(*env);
        options.create_if_missing = false;
        leveldb::RepairDB(kMemoryDir, options);  // finding no table at all is fine
        Records records;
        std::unique_ptr<leveldb::DB> db;
        if (!OpenDb(kMemoryDir, *env, db).ok()) return records;
        for (const std::vector<leveldb::WriteBatch>& batches : logs)
            for (leveldb::WriteBatch batch : batches) db->Write(leveldb::WriteOptions(), &batch);
        ReadAll(*db, records);
        return records;
    }

private:
    // The sound batches of each log, oldest log first, taking the logs out of the copy.
    std::vector<std::vector<leveldb::WriteBatch>> TakeLogs() {
        std::vector<std::string> names;
        env->GetChildren(kMemoryDir, &names);
        std::erase_if(names, [](const std::string& name) { return !name.ends_with(".log"); });
        std::ranges::sort(names, {},
                          [](const std::string& name) { return std::strtoull(name.c_str(), nullptr, 10); });
        std::vector<std::vector<leveldb::WriteBatch>> logs;
        for (const std::string& name : names) {
            const std::string path = std::string(kMemoryDir) + "/" + name;
            std::string bytes;
            leveldb::ReadFileToString(env.get(), path, &bytes);
            logs.push_back(PrefsLogSalvage::Read(bytes).batches);
            env->RemoveFile(path);
        }
        return logs;
    }

    std::unique_ptr<leveldb::Env> env;
};

// [SECTION] Folders beside the store

constexpr const char* kBrokenPart = ".broken-";
constexpr const char* kSalvagePart = ".salvage-";  // a repaired store being written: not yet complete
constexpr const char* kReadyPart = ".ready-";      // a repaired store made durable, about to replace the old

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// mkdir fails on any existing entry, links included, so a name it makes is ours alone.
std::optional<fs::path> MakeOwnFolder(const fs::path& dir, leveldb::Env& env, std::string& error) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", entropy(), entropy());
        const fs::path work = dir.string() + kSalvagePart + suffix;
        const leveldb::Status made = env.CreateDir(work.string());
        if (made.ok()) return work;
        error = made.ToString();
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(work, ec))) return std::nullopt;  // refused, not taken
    }
    return std::nullopt;
}

std::string Named(const fs::path& dir, const char* part) {
    return dir.filename().string() + part;
}

// A repair is durable once its folder carries the ready name; until then it is only a copy.
std::optional<fs::path> FindLeftovers(const fs::path& dir, std::vector<fs::path>& unfinished) {
    std::optional<fs::path> ready;
    std::error_code ec;
    for (fs::directory_iterator it(dir.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(Named(dir, kSalvagePart))) unfinished.push_back(it->path());
        if (name.starts_with(Named(dir, kReadyPart)) && !ready) ready = it->path();
    }
    return ready;
}

// [SECTION] Recovery

// Without a CURRENT file LevelDB takes a folder for a new store and deletes the numbered files it
// finds there, so a folder holding anything besides a lock file is not handed to it.
bool HoldsForeignFiles(const fs::path& dir) {
    std::error_code ec;
    if (fs::exists(dir / "CURRENT", ec)) return false;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != "LOCK") return true;
    return false;
}

// LevelDB takes a log whose garbled length reaches past its end for one torn by a crash and opens
// without the rest, so the logs are checked before LevelDB sees them.
bool HoldsDamagedLog(const fs::path& dir, leveldb::Env& env) {
    std::vector<std::string> names;
    env.GetChildren(dir.string(), &names);
    for (const std::string& name : names) {
        std::string bytes;
        if (name.ends_with(".log") && leveldb::ReadFileToString(&env, (dir / name).string(), &bytes).ok() &&
            PrefsLogSalvage::Read(bytes).damaged)
            return true;
    }
    return false;
}

// LevelDB keeps only plain files in its folder. A folder or a link where one belongs makes its
// open fail with an I/O error that would pass for a refusing disk, and a pipe would block it for
// ever, so any such entry is damage, found before LevelDB or the other checks read anything.
std::string HoldsOddEntry(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (const std::string kind = Files::OddKind(it->path()); !kind.empty())
            return kind + " stands where the file " + it->path().filename().string() + " belongs";
    return {};
}

bool StandsInForFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(dir, ec)) && !fs::is_directory(fs::status(dir, ec));
}

// The salvage goes to a folder of its own beside the store, is synced, and takes the ready name
// in one rename; then the old store is moved aside and the ready one takes its name.
std::optional<fs::path> WriteRepaired(const fs::path& dir, leveldb::Env& env, const Records& records,
                                      std::string& error) {
    const std::optional<fs::path> work = MakeOwnFolder(dir, env, error);
    if (!work) return std::nullopt;
    std::unique_ptr<leveldb::DB> db;
    leveldb::Status status = OpenDb(work->string(), env, db);
    if (status.ok()) {
        leveldb::WriteBatch batch;
        for (const auto& [key, value] : records) batch.Put(key, value);
        leveldb::WriteOptions options;
        options.sync = true;
        status = db->Write(options, &batch);
    }
    db.reset();
    Files::SyncFolder(*work);
    const fs::path ready =
        dir.string() + kReadyPart + work->filename().string().substr(Named(dir, kSalvagePart).size());
    if (status.ok()) status = env.RenameFile(work->string(), ready.string());
    if (!status.ok()) {
        error = status.ToString();
        std::error_code ec;
        fs::remove_all(*work, ec);
        return std::nullopt;
    }
    Files::SyncFolder(dir.parent_path());
    return ready;
}

// Idempotent, so a start after a kill at any step ends in the same place.
bool PutReadyInPlace(const fs::path& dir, const fs::path& ready, leveldb::Env& env, std::string& error,
                     std::optional<fs::path>& aside) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dir, ec)) && !(aside = PrefsRecovery::MoveAside(dir, env, error))) return false;
    const leveldb::Status moved = env.RenameFile(ready.string(), dir.string());
    if (!moved.ok()) {
        error = moved.ToString();
        return false;
    }
    Files::SyncFolder(dir.parent_path());
    return true;
}

std::string Count(const Records& records) {
    return std::to_string(records.size()) + " key(s)";
}

Result Repair(const fs::path& dir, leveldb::Env& env, Records salvaged, const std::string& reason,
              const Hook& beforeRepair) {
    Result result{.damaged = true};
    if (beforeRepair) beforeRepair();
    std::string error;
    std::optional<fs::path> aside;
    const std::optional<fs::path> ready = WriteRepaired(dir, env, salvaged, error);
    if (!ready || !PutReadyInPlace(dir, *ready, env, error, aside)) {
        result.records = std::move(salvaged);
        result.report = "store at " + dir.string() + " could not be read (" + reason +
                        ") nor repaired yet (" + error + "); playing from the " + Count(result.records) +
                        " salvaged, retrying at each flush";
        return result;
    }
    const leveldb::Status status = OpenAndRead(dir.string(), env, result.db, result.records);
    result.report = "store at " + dir.string() + " could not be read (" + reason + "): moved it to " +
                    (aside ? aside->string() : std::string("nowhere (it was gone)")) + " and salvaged " +
                    Count(salvaged) + " into a new store";
    if (!status.ok()) result.records = std::move(salvaged);
    return result;
}

Result RepairFromFiles(const fs::path& dir, leveldb::Env& env, const std::string& reason,
                       const Hook& beforeRepair) {
    MemoryCopy copy(env);
    std::string error;
    copy.Load(dir, env, error);  // whatever could be read is worth salvaging
    return Repair(dir, env, copy.Salvage(), reason, beforeRepair);
}

// A folder that LevelDB cannot open on disk but opens soundly in memory is out of reach, not damaged.
Result OpenOrTellApart(const fs::path& dir, leveldb::Env& env, const Hook& beforeRepair) {
    Result result;
    const leveldb::Status status = OpenAndRead(dir.string(), env, result.db, result.records);
    if (status.ok()) return result;
    result.records.clear();
    MemoryCopy copy(env);
    std::string error;
    if (!copy.Load(dir, env, error)) {
        result.report = "cannot open " + dir.string() + " (" + status.ToString() + ") nor read its files (" +
                        error + "); progress of this run is kept in memory, retrying at each flush";
        return result;
    }
    if (copy.OpensSound(result.records)) {
        result.report = "cannot open " + dir.string() + " (" + status.ToString() +
                        "); playing from a copy of its " + Count(result.records) + ", retrying at each flush";
        return result;
    }
    return RepairFromFiles(dir, env, status.ToString(), beforeRepair);  // a fresh copy: the open changed this one
}

// Unfinished salvage folders are copies and go; a ready one replaces whatever the store folder holds.
std::string FinishInterrupted(const fs::path& dir, leveldb::Env& env) {
    std::vector<fs::path> unfinished;
    const std::optional<fs::path> ready = FindLeftovers(dir, unfinished);
    std::error_code ec;
    for (const fs::path& work : unfinished) fs::remove_all(work, ec);
    if (!ready) return {};
    std::string error;
    std::optional<fs::path> aside;
    if (!PutReadyInPlace(dir, *ready, env, error, aside))
        return "cannot finish the repair left in " + ready->string() + " (" + error + ")";
    return "finished the repair left in " + ready->string() +
           (aside ? " and moved the store it replaces to " + aside->string() : std::string());
}

}  // namespace

Result PrefsRecovery::Open(const fs::path& dir, leveldb::Env& env, const Hook& beforeRepair) {
    const std::string finished = FinishInterrupted(dir, env);
    Result result;
    std::string oddEntry;
    if (StandsInForFolder(dir)) {
        if (beforeRepair) beforeRepair();
        std::string error;
        const std::optional<fs::path> aside = PrefsRecovery::MoveAside(dir, env, error);
        result = aside ? OpenOrTellApart(dir, env, beforeRepair) : Result{};
        result.damaged = true;
        result.report = aside ? "a file stood where the store's folder belongs: moved it to " +
                                    aside->string() + " and started a new store"
                              : "a file stands where the store's folder " + dir.string() +
                                    " belongs and cannot be moved aside (" + error +
                                    "); progress is kept in memory";
    } else if (!(oddEntry = HoldsOddEntry(dir)).empty()) {
        result = RepairFromFiles(dir, env, oddEntry, beforeRepair);
    } else if (HoldsForeignFiles(dir)) {
        result = RepairFromFiles(dir, env, "it holds files but no CURRENT file", beforeRepair);
    } else if (HoldsDamagedLog(dir, env)) {
        result = RepairFromFiles(dir, env, "a log record fails its checksum", beforeRepair);
    } else {
        result = OpenOrTellApart(dir, env, beforeRepair);
    }
    if (!finished.empty()) {
        result.damaged = true;
        result.report = result.report.empty() ? finished : finished + "; " + result.report;
    }
    return result;
}

// A rename keeps every byte of the folder for a later look and needs no free space.
std::optional<fs::path> PrefsRecovery::MoveAside(const fs::path& dir, leveldb::Env& env, std::string& error) {
    const std::string base = dir.string() + kBrokenPart + LocalTimestamp();
    std::error_code ec;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const fs::path target =
            attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        const leveldb::Status moved = env.RenameFile(dir.string(), target.string());
        if (!moved.ok()) {
            error = moved.ToString();
            return std::nullopt;
        }
        Files::SyncFolder(dir.parent_path());
        return target;
    }
    error = "no free name beside " + dir.string();
    return std::nullopt;
}

}  // namespace engine

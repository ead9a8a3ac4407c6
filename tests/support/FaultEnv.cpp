/*
 * Wraps a LevelDB environment so that a test can choose which file operation goes wrong. Creating
 * and renaming pass through Check directly, while writes and syncs reach it from the FaultFile put
 * around each opened file. Check counts the operation, then refuses it, kills the process or lets
 * it go on to the real environment. Plans count from the moment they are made, and Heal drops them
 * but keeps the counts.
 */
#include "support/FaultEnv.h"

#include <csignal>
#include <memory>

namespace {

leveldb::Status Refusal(FaultEnv::Error error, const std::string& name) {
    return leveldb::Status::IOError(
        name, error == FaultEnv::Error::DiskFull ? "No space left on device" : "Input/output error");
}

// Counts and fails writes and syncs; a torn write keeps its first bytes on disk, as a full disk does.
class FaultFile final : public leveldb::WritableFile {
public:
    // Takes over the real file and keeps a reference to the environment, which must outlive it.
    FaultFile(FaultEnv& env, std::string name, leveldb::WritableFile* file)
        : env(env), name(std::move(name)), file(file) {}

    leveldb::Status Append(const leveldb::Slice& data) override {
        // Asked before Check, because a torn write is counted there and must not be counted twice.
        if (const std::optional<std::size_t> kept = env.TearOfNextWrite(data.size())) {
            file->Append(leveldb::Slice(data.data(), *kept));
            file->Flush();
            return Refusal(FaultEnv::Error::DiskFull, name);
        }
        const leveldb::Status status = env.Check(FaultEnv::Op::Write, name);
        return status.ok() ? file->Append(data) : status;
    }
    leveldb::Status Close() override { return file->Close(); }
    leveldb::Status Flush() override { return file->Flush(); }
    leveldb::Status Sync() override {
        const leveldb::Status status = env.Check(FaultEnv::Op::Sync, name);
        return status.ok() ? file->Sync() : status;
    }

private:
    FaultEnv& env;
    std::string name;
    std::unique_ptr<leveldb::WritableFile> file;
};

}  // namespace

void FaultEnv::FailAt(Op op, int nth, Error error) {
    // nth starts at 1: after five writes, 2 plans the seventh, the second from now.
    failAt[Index(op)] = counts[Index(op)] + nth;
    errors[Index(op)] = error;
}

void FaultEnv::TearAt(int nthWrite, std::size_t keptBytes) {
    tearAt = counts[Index(Op::Write)] + nthWrite;
    tearKeeps = keptBytes;
}

void FaultEnv::FailEvery(Op op, Error error) {
    failEvery[Index(op)] = error;
}

void FaultEnv::Heal() {
    failAt = {};
    failEvery = {};
    killAt = 0;
    tearAt = 0;
}

void FaultEnv::KillAt(int nthOp) {
    killAt = allOps + nthOp;
}

leveldb::Status FaultEnv::Check(Op op, const std::string& name) {
    // Comes before the operation, so the chosen one is never carried out. SIGKILL cannot be
    // caught, so no destructor runs. An unset plan of 0 cannot match, as the count is at least 1
    // here.
    if (++allOps == killAt) std::raise(SIGKILL);
    const int count = ++counts[Index(op)];
    // A standing failure lasts until Heal and wins over a single planned one, which matches one
    // count and then lets later calls pass.
    if (failEvery[Index(op)]) {
        injected = true;
        return Refusal(*failEvery[Index(op)], name);
    }
    if (count != failAt[Index(op)]) return leveldb::Status::OK();
    injected = true;
    return Refusal(errors[Index(op)], name);
}

// A tear counts as the write it cuts short.
std::optional<std::size_t> FaultEnv::TearOfNextWrite(std::size_t size) {
    if (tearAt == 0 || counts[Index(Op::Write)] + 1 != tearAt) return std::nullopt;
    ++counts[Index(Op::Write)];
    ++allOps;
    tearAt = 0;
    injected = true;
    // A write of 4 bytes with 10 to keep lands whole, yet is still refused.
    return std::min(tearKeeps, size);
}

leveldb::Status FaultEnv::OpenWritable(Opener open, const std::string& name, leveldb::WritableFile** file) {
    if (leveldb::Status status = Check(Op::Create, name); !status.ok()) return status;
    leveldb::WritableFile* real = nullptr;
    const leveldb::Status status = (target()->*open)(name, &real);
    *file = status.ok() ? new FaultFile(*this, name, real) : nullptr;
    return status;
}

leveldb::Status FaultEnv::NewWritableFile(const std::string& name, leveldb::WritableFile** file) {
    return OpenWritable(&leveldb::Env::NewWritableFile, name, file);
}

leveldb::Status FaultEnv::NewAppendableFile(const std::string& name, leveldb::WritableFile** file) {
    return OpenWritable(&leveldb::Env::NewAppendableFile, name, file);
}

leveldb::Status FaultEnv::CreateDir(const std::string& name) {
    if (leveldb::Status status = Check(Op::Create, name); !status.ok()) return status;
    return target()->CreateDir(name);
}

leveldb::Status FaultEnv::RenameFile(const std::string& from, const std::string& to) {
    if (leveldb::Status status = Check(Op::Rename, from); !status.ok()) return status;
    return target()->RenameFile(from, to);
}

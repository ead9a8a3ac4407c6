#pragma once
// A LevelDB Env that injects storage faults into the real file system: the Nth write, sync, rename
// or file creation from now fails with an I/O error or a full disk, a write can be torn after a
// given byte, and a full disk can last until healed. Everything else passes to the real Env.
#include <leveldb/env.h>

#include <array>
#include <cstddef>
#include <optional>

class FaultEnv : public leveldb::EnvWrapper {
public:
    enum class Op { Write, Sync, Rename, Create };
    enum class Error { Io, DiskFull };
    static constexpr std::array kOps = {Op::Write, Op::Sync, Op::Rename, Op::Create};

    FaultEnv() : EnvWrapper(leveldb::Env::Default()) {}

    void FailAt(Op op, int nth, Error error);          // the nth such operation from now fails (1: the next)
    void TearAt(int nthWrite, std::size_t keptBytes);  // the nth write keeps its first bytes, then fails
    void FailEvery(Op op, Error error);                // every such operation fails until Heal (a full disk)
    void KillAt(int nthOp);  // the process dies by SIGKILL at the nth operation of any kind
    void Heal();             // no more faults
    int Count(Op op) const { return counts[Index(op)]; }  // such operations seen so far
    int CountAll() const { return allOps; }
    bool Injected() const { return injected; }  // whether a fault has been injected

    // The hooks the wrapped files call; each answers the fault to inject, if any.
    leveldb::Status Check(Op op, const std::string& name);
    std::optional<std::size_t> TearOfNextWrite(std::size_t size);

    leveldb::Status NewWritableFile(const std::string& name, leveldb::WritableFile** file) override;
    leveldb::Status NewAppendableFile(const std::string& name, leveldb::WritableFile** file) override;
    leveldb::Status CreateDir(const std::string& name) override;
    leveldb::Status RenameFile(const std::string& from, const std::string& to) override;

private:
    static constexpr std::size_t Index(Op op) { return static_cast<std::size_t>(op); }
    using Opener = leveldb::Status (leveldb::Env::*)(const std::string&, leveldb::WritableFile**);
    leveldb::Status OpenWritable(Opener open, const std::string& name, leveldb::WritableFile** file);

    std::array<int, 4> counts{};
    std::array<int, 4> failAt{};  // the count at which the op fails; 0: none
    std::array<std::optional<Error>, 4> failEvery{};
    std::array<Error, 4> errors{};
    int killAt = 0;
    int allOps = 0;
    int tearAt = 0;
    std::size_t tearKeeps = 0;
    bool injected = false;
};

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "engine/Debug.h"
#include "engine/PrefsStore.h"
#include "support/FaultEnv.h"
#include "support/StoreFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Op = FaultEnv::Op;
using Error = FaultEnv::Error;

constexpr int kFrames = 12;

// The state after frame f: every key names f, and f unlock marks are set, so a store holding
// parts of two frames is told apart from one holding a whole frame.
void PlayFrame(PrefsStore& store, int frame) {
    store.SetInt("Frame", frame);
    store.SetInt("Coins", 100 + frame);
    store.SetFloat("CurrentTimer", frame / 8.0f);
    if (frame > 0) store.SetInt("Chapter " + std::to_string(frame), 1);
}

// The frame whose whole state the store holds, or -1 when it holds a mix.
int WholeFrame(const PrefsStore& store) {
    const int frame = store.GetInt("Frame", -1);
    if (store.GetInt("Coins") != 100 + frame || store.GetFloat("CurrentTimer") != frame / 8.0f) return -1;
    for (int mark = 1; mark <= kFrames; ++mark)
        if (store.HasKey("Chapter " + std::to_string(mark)) != (mark <= frame)) return -1;
    return frame;
}

// One kind of fault, injected at the nth operation of its kind; a tear keeps the first bytes.
struct Fault {
    const char* name;
    std::optional<Op> fails;  // none: a torn write
    Error error = Error::DiskFull;
    std::size_t keptBytes = 0;

    void Inject(FaultEnv& env, int nth) const {
        if (fails)
            env.FailAt(*fails, nth, error);
        else
            env.TearAt(nth, keptBytes);
    }
};

const Fault kFaults[] = {
    {"WriteIo", Op::Write, Error::Io},
    {"WriteFull", Op::Write, Error::DiskFull},
    {"SyncIo", Op::Sync, Error::Io},
    {"SyncFull", Op::Sync, Error::DiskFull},
    {"RenameIo", Op::Rename, Error::Io},
    {"CreateIo", Op::Create, Error::Io},
    {"CreateFull", Op::Create, Error::DiskFull},
    {"TornAt0", std::nullopt, Error::DiskFull, 0},
    {"TornAt1", std::nullopt, Error::DiskFull, 1},
    {"TornAt7", std::nullopt, Error::DiskFull, 7},
    {"TornAt12", std::nullopt, Error::DiskFull, 12},
};

// A session of frames on a store that already holds frame 0; every fourth frame is synced, as
// pauses and scene changes are. Play must go on from memory whatever the disk does.
void PlaySession(const fs::path& dir, FaultEnv& env) {
    auto store = PrefsStore::Open(dir, &env);
    for (int frame = 1; frame <= kFrames; ++frame) {
        PlayFrame(*store, frame);
        store->Flush(frame % 4 == 0);
        ASSERT_EQ(WholeFrame(*store), frame) << "play goes on in memory";
    }
}

// Each case injects its fault at every operation of its kind in turn, from the open to the close.
class SingleFaultTest : public StoreFixture, public ::testing::WithParamInterface<Fault> {
protected:
    void StartFromFrameZero() {
        fs::remove_all(root);
        fs::create_directories(root);
        auto store = PrefsStore::Open(StoreDir());
        PlayFrame(*store, 0);
    }
};

// Closing retries with sync, so the last frame reaches the disk once the fault has passed.
TEST_P(SingleFaultTest, AClosedStoreReopensWithItsLastFrame) {
    for (int nth = 1;; ++nth) {
        StartFromFrameZero();
        FaultEnv env;
        GetParam().Inject(env, nth);
        PlaySession(StoreDir(), env);
        if (!env.Injected()) break;
        ASSERT_EQ(WholeFrame(*PrefsStore::Open(StoreDir())), kFrames) << "fault at " << nth;
    }
}

// Killed after its last frame, a store holds a whole frame: the last one written, or an older one.
TEST_P(SingleFaultTest, AKilledStoreReopensWithAWholeFrame) {
    for (int nth = 1;; ++nth) {
        StartFromFrameZero();
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            FaultEnv env;
            GetParam().Inject(env, nth);
            PlaySession(StoreDir(), env);
            if (!env.Injected()) std::_Exit(0);
            std::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) break;  // no operation left to fail
        auto store = PrefsStore::Open(StoreDir());
        const int frame = WholeFrame(*store);
        EXPECT_GE(frame, 0) << "a mix of frames, fault at " << nth;
    }
}

INSTANTIATE_TEST_SUITE_P(PrefsFault, SingleFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// [SECTION] A full disk

class FullDiskTest : public StoreFixture {};

// Reopening a refusing folder costs far more than a frame may spend, so it is retried after a
// growing pause, never every frame; synced moments retry at once.
TEST_F(FullDiskTest, RetriesAfterAGrowingPauseKeepTheFramesInMemoryAndWriteThemOnceHealed) {
    FaultEnv env;
    auto store = PrefsStore::Open(StoreDir(), &env);
    store->SetInt("Coins", 200);
    store->Flush(true);
    env.FailEvery(Op::Write, Error::DiskFull);
    env.FailEvery(Op::Create, Error::DiskFull);
    const int opensBefore = env.Count(Op::Create);
    for (int frame = 1; frame <= 3600; ++frame) {
        store->SetFloat("CurrentTimer", frame / 60.0f);
        store->Flush(false);
    }
    EXPECT_LE(env.Count(Op::Create) - opensBefore, 8 * 8) << "a handful of retries in a minute, not 3600";
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::CannotSave);
    EXPECT_EQ(store->TakeNotice(), std::nullopt);

    env.Heal();
    store->SetInt("Coins", 260);
    store->Flush(true);  // a pause: retried at once
    std::vector<std::string> lines = Debug::TakeCaptured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("No space left on device"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("again"), std::string::npos) << lines[1];
    store.reset();
    auto reopened = PrefsStore::Open(StoreDir());
    EXPECT_EQ(reopened->GetInt("Coins"), 260);
    EXPECT_EQ(reopened->GetFloat("CurrentTimer"), 60.0f);
}

// A damaged store that cannot be rewritten yet is played from its salvage, and repaired once the
// disk takes writes again; each fault is told once.
TEST_F(FullDiskTest, ADamagedStoreOnAFullDiskPlaysFromItsSalvageAndIsRepairedOnceWritesGoThrough) {
    PlaySmallStore(StoreDir());
    WriteBytes(StoreDir() / "CURRENT", "junk");
    FaultEnv env;
    for (const Op op : FaultEnv::kOps) env.FailEvery(op, Error::DiskFull);
    auto store = PrefsStore::Open(StoreDir(), &env);
    EXPECT_EQ(store->GetInt("Coins"), 308) << "the salvage is played";
    EXPECT_TRUE(MovedAside().empty()) << "nothing moves until the repair is durable";
    store->SetInt("Coins", 309);
    for (int frame = 0; frame < 600; ++frame) store->Flush(frame % 100 == 0);
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::Restored);
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::CannotSave);
    EXPECT_EQ(store->TakeNotice(), std::nullopt);

    env.Heal();
    store->Flush(true);
    EXPECT_EQ(MovedAside().size(), 1u);
    store.reset();
    Debug::TakeCaptured();
    auto reopened = PrefsStore::Open(StoreDir());
    EXPECT_EQ(reopened->GetInt("Coins"), 309);
    EXPECT_EQ(reopened->GetInt("Chapter 11 Level 1"), 1);
    EXPECT_TRUE(Debug::TakeCaptured().empty());
    EXPECT_EQ(reopened->TakeNotice(), std::nullopt) << "the restore the player saw is told again";
}

}  // namespace
}  // namespace engine

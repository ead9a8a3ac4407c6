// The game's own small files: whatever lies under their names that is not a regular file of
// theirs (a FIFO, a device, a folder, a link) is refused at once, never waited on or written through.
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gmock/gmock.h>

#include "engine/Debug.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using engine::Files;
using ::testing::HasSubstr;

namespace {

struct Planted {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& elsewhere)> plant;  // elsewhere holds "kept"
    const char* kind;
};

const Planted kPlanted[] = {
    {"a FIFO", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0600); }, "a FIFO"},
    {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, "a folder"},
    {"a link to a file elsewhere",
     [](const fs::path& at, const fs::path& elsewhere) { fs::create_symlink(elsewhere / "kept", at); }, "a symbolic link"},
    {"a dangling link", [](const fs::path& at, const fs::path& elsewhere) { fs::create_symlink(elsewhere / "new", at); },
     "a symbolic link"},
};

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::BeginCapture();
        ASSERT_TRUE(Files::WriteAllText(elsewhere / "kept", "someone else's"));
    }
    void TearDown() override { engine::Debug::EndCapture(); }
    ScratchFolder folder, elsewhere;
};

}  // namespace

TEST_F(FilesTest, ReadingWhatIsNotARegularFileGivesNothingWithOneLogLineAndAMissingFileNone) {
    for (const Planted& p : kPlanted) {
        const ScratchFolder at;
        p.plant(at / "settings.json", elsewhere.Path());
        EXPECT_FALSE(Files::ReadAllText(at / "settings.json")) << p.what;
        const std::vector<std::string> lines = engine::Debug::TakeCaptured();
        ASSERT_EQ(lines.size(), 1u) << p.what;
        EXPECT_THAT(lines[0], HasSubstr((at / "settings.json").string() + " is " + p.kind)) << p.what;
    }
    EXPECT_FALSE(Files::ReadAllText(folder / "missing.json"));
    EXPECT_TRUE(engine::Debug::TakeCaptured().empty());
}

// A file of absurd size (here a sparse terabyte) where a small data file belongs is damage, not
// something to allocate for: the read refuses it with one log line.
TEST_F(FilesTest, ReadingAFileFarLargerThanAnyTheGameWritesGivesNothingWithOneLogLine) {
    const fs::path huge = folder / "sessions.json";
    ASSERT_TRUE(Files::WriteAllText(huge, "{}"));
    fs::resize_file(huge, std::uintmax_t{1} << 40);
    EXPECT_FALSE(Files::ReadAllText(huge));
    const std::vector<std::string> lines = engine::Debug::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("more than the"));
}

// The temporary file beside the one written is the game's own name: whatever lies there goes.
TEST_F(FilesTest, WritingReplacesWhateverLiesAtTheTemporaryNameAndNeverWritesThroughIt) {
    for (const Planted& p : kPlanted) {
        const ScratchFolder at;
        p.plant(at / "sessions.json.tmp", elsewhere.Path());
        std::string error;
        if (p.kind == std::string("a folder")) {  // not removed with what it may hold: the write is refused
            EXPECT_FALSE(Files::WriteAllText(at / "sessions.json", "{}", &error));
            EXPECT_THAT(error, HasSubstr("is a folder"));
            continue;
        }
        EXPECT_TRUE(Files::WriteAllText(at / "sessions.json", "{}", &error)) << p.what << ": " << error;
        EXPECT_EQ(Files::ReadAllText(at / "sessions.json"), "{}") << p.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(at / "sessions.json.tmp"))) << p.what;
        EXPECT_EQ(Files::ReadAllText(elsewhere / "kept"), "someone else's") << p.what;
        EXPECT_FALSE(fs::exists(elsewhere / "new")) << p.what;
    }
}

TEST_F(FilesTest, OpeningForAppendRefusesAtOnceWhatIsNotARegularFile) {
    for (const Planted& p : kPlanted) {
        const ScratchFolder at;
        p.plant(at / "log.txt", elsewhere.Path());
        std::string error;
        EXPECT_EQ(Files::OpenRegular(at / "log.txt", O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, &error), -1) << p.what;
        EXPECT_THAT(error, HasSubstr((at / "log.txt").string() + " is " + p.kind)) << p.what;
        EXPECT_FALSE(fs::exists(elsewhere / "new")) << p.what;
    }
    std::string error;
    const int fd = Files::OpenRegular(folder / "log.txt", O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, &error);
    EXPECT_GE(fd, 0) << error;
    EXPECT_EQ(::write(fd, "line\n", 5), 5);
    ::close(fd);
    EXPECT_EQ(Files::ReadAllText(folder / "log.txt"), "line\n");
}

#include "engine/Debug.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using engine::Debug;

TEST(DebugTest, EachCallIsOneLineInTheCaptureAndInTheFile) {
    // The process id keeps simultaneous runs out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("lexo-debug-" + std::to_string(::getpid()));
    Debug::OpenFile(dir);
    Debug::BeginCapture();
    Debug::Log("first\nline");
    Debug::Log("second");
    EXPECT_EQ(Debug::TakeCaptured(), (std::vector<std::string>{"first line", "second"}));
    Debug::EndCapture();
    Debug::CloseFile();
    std::ifstream file(dir / "log.txt");
    std::string a, b;
    std::getline(file, a);
    std::getline(file, b);
    EXPECT_EQ(a, "first line");
    EXPECT_EQ(b, "second");
    std::filesystem::remove_all(dir);
}

// The log file is only ever a regular file of its own: a FIFO left where it belongs would hold
// the game up at its first line, and a link would write wherever it points. Either way the lines
// go on to stderr and the capture, after one line saying why.
TEST(DebugTest, AFifoOrLinkWhereTheLogFileBelongsLeavesTheLogToStderrWithOneLineSayingWhy) {
    const auto dir = std::filesystem::temp_directory_path() / ("lexo-debug-planted-" + std::to_string(::getpid()));
    const std::filesystem::path outside = dir / "outside.txt";
    const struct {
        const char* what;
        void (*plant)(const std::filesystem::path& log, const std::filesystem::path& outside);
        const char* kind;
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path& log, const std::filesystem::path&) { ::mkfifo(log.c_str(), 0600); },
         "a FIFO"},
        {"a link", [](const std::filesystem::path& log, const std::filesystem::path& to) { std::filesystem::create_symlink(to, log); },
         "a symbolic link"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        c.plant(dir / "data" / "log.txt", outside);
        Debug::BeginCapture();
        Debug::OpenFile(dir / "data");
        Debug::Log("after");
        const std::vector<std::string> lines = Debug::TakeCaptured();
        Debug::EndCapture();
        Debug::CloseFile();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_NE(lines[0].find((dir / "data" / "log.txt").string() + " is " + c.kind), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], "after") << c.what;
        EXPECT_FALSE(std::filesystem::exists(outside)) << c.what;
    }
    std::filesystem::remove_all(dir);
}

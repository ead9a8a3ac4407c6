/*
 * Logs two messages while both a capture and a log file are open, and expects the same two lines
 * from each, with the newline inside a message turned into a space.
 */
#include "engine/Debug.h"

#include <filesystem>
#include <fstream>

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

#pragma once
// Helpers of the SDL backend's tests: files of their own in the temporary folder (test
// processes run side by side), and environment variables that choose SDL's drivers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A path in the temporary folder that no other test process uses: the process id and the
// running test's name come first.
inline std::filesystem::path ScratchPath(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string prefix = "lexorama-" + std::to_string(getpid());
    if (test) prefix += std::string("-") + test->test_suite_name() + "-" + test->name();
    for (char& c : prefix)
        if (c == '/') c = '_';
    return std::filesystem::path(::testing::TempDir()) / (prefix + "-" + name);
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : key(name) {
        if (const char* old = std::getenv(name)) previous = old;
        had = std::getenv(name) != nullptr;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { had ? setenv(key, previous.c_str(), 1) : unsetenv(key); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* key;
    std::string previous;
    bool had = false;
};

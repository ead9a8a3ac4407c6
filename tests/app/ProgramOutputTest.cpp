// What the real program writes to its standard output and error: nothing in a normal run (the
// debug log goes to its file), the log too with --verbose, and one line when no window can open.
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sdl/SdlTestSupport.h"

extern char** environ;

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("lexo-output-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the program with args; the environment is this one's, less the variables named.
    Outcome Start(const std::vector<std::string>& args, const std::vector<std::string>& unset = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            bool dropped = false;
            for (const std::string& name : unset) dropped = dropped || entry.starts_with(name + "=");
            if (!dropped) env.push_back(entry);
        }
        std::vector<char*> envp, argv{const_cast<char*>(LEXO_PROGRAM)};
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> owned = args;
        for (std::string& a : owned) argv.push_back(a.data());
        argv.push_back(nullptr);
        const fs::path out = folder / "out", err = folder / "err";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        Outcome run;
        if (posix_spawn(&pid, LEXO_PROGRAM, &actions, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        run.out = Slurp(out);
        run.err = Slurp(err);
        return run;
    }
    std::vector<std::string> Headless() const {
        return {"--headless", "--frames", "30", "--data-dir", (folder / "data").string()};
    }

    fs::path folder;
};

TEST_F(ProgramOutputTest, ANormalRunWritesNothingAndKeepsItsLogInTheLogFile) {
    const Outcome run = Start(Headless());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_NE(Slurp(folder / "data" / "log.txt"), "");
}

TEST_F(ProgramOutputTest, VerboseAlsoWritesTheLogToStandardError) {
    std::vector<std::string> args = Headless();
    args.push_back("--verbose");
    const Outcome run = Start(args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
    EXPECT_THAT(Slurp(folder / "data" / "log.txt"), HasSubstr(run.err.substr(0, run.err.find('\n'))));
}

// A run for a number of frames ends as a closed window does: the behaviours hear of the quit
// (the daily reward's timer keeps the time it stopped at, and logs "Quit").
TEST_F(ProgramOutputTest, AWindowRunForSomeFramesTellsTheBehavioursItQuits) {
    // SDL's software renderer keeps the GL stack unloaded, and its drivers' leaks out of the sanitizer build's report.
    const ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    const ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
    const ScopedEnv framebuffer("SDL_FRAMEBUFFER_ACCELERATION", "0");
    const Outcome run = Start({"--scene", "MenuScene", "--frames", "3", "--data-dir", (folder / "data").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(Slurp(folder / "data" / "log.txt"), HasSubstr("\nQuit\n"));
}

TEST_F(ProgramOutputTest, WithoutADisplayTheWindowedGameSaysSoInOneLineAndPointsAtHeadless) {
    const Outcome run = Start({"--data-dir", (folder / "data").string()}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("no display"));
    EXPECT_THAT(run.err, HasSubstr("--headless"));
}

}  // namespace

// What the real program writes to its standard output and error: nothing in a normal run (the
// debug log goes to its file), the log too with --verbose, and one line when no window can open
// or no folder for its data can be named. Hostile entries in the data folder cost one log line.
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/stat.h>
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
using ::testing::Not;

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

    // Runs the program with args in the test's folder, input on its standard input; the environment
    // is this one's, less the variables named in unset, with those in set set.
    Outcome Start(const std::vector<std::string>& args, const std::vector<std::string>& unset = {},
                  const std::vector<std::pair<std::string, std::string>>& set = {}, const std::string& input = "") {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            bool dropped = false;
            for (const std::string& name : unset) dropped = dropped || entry.starts_with(name + "=");
            for (const auto& [name, value] : set) dropped = dropped || entry.starts_with(name + "=");
            if (!dropped) env.push_back(entry);
        }
        for (const auto& [name, value] : set) env.push_back(name + "=" + value);
        const fs::path in = folder / "in";
        std::ofstream(in) << input;
        std::vector<char*> envp, argv{const_cast<char*>(LEXO_PROGRAM)};
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> owned = args;
        for (std::string& a : owned) argv.push_back(a.data());
        argv.push_back(nullptr);
        const fs::path out = folder / "out", err = folder / "err";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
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

// A FIFO where the game keeps a file would hold it up at its first read or write; each is taken
// as damage with one line in the log, and a session (the splash, the menu, Play) goes on.
TEST_F(ProgramOutputTest, AFifoWhereTheGameKeepsAFileCostsOneLogLineAndPlayGoesOn) {
    const std::string session = R"({"cmd":"wait","seconds":5})"
                                "\n"
                                R"({"cmd":"press","target":"MenuCanvas/PlayButton"})"
                                "\n"
                                R"({"cmd":"wait","seconds":3})"
                                "\n"
                                R"({"cmd":"quit"})"
                                "\n";
    int run = 0;
    for (const char* name : {"log.txt", "reminders.json", "analytics/events.jsonl", "analytics/sessions.json",
                             "analytics/identity.json", "analytics/settings.json"}) {
        const fs::path data = folder / ("data" + std::to_string(++run));
        const fs::path fifo = data / name;
        fs::create_directories(fifo.parent_path());
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << name;
        const Outcome played = Start({"--headless", "--drive", "--verbose", "--data-dir", data.string()}, {}, {}, session);
        EXPECT_EQ(played.exitCode, 0) << name << "\n" << played.err;
        EXPECT_THAT(played.out, Not(HasSubstr(R"("ok":false)"))) << name;
        std::istringstream lines(played.err);
        int naming = 0;
        for (std::string line; std::getline(lines, line);) naming += line.find(fifo.string()) != std::string::npos;
        EXPECT_EQ(naming, 1) << name << "\n" << played.err;
        EXPECT_THAT(played.err, HasSubstr(fifo.string() + " is a FIFO")) << name;
    }
}

// Without an absolute HOME or XDG_DATA_HOME there is no folder of the player's: the game says so
// and stops, rather than keep the data in a shared folder (/tmp) or wherever it was started.
TEST_F(ProgramOutputTest, WithoutAnAbsoluteHomeOrXdgDataFolderTheGameSaysSoAndStops) {
    const struct {
        const char* what;
        std::vector<std::string> unset;
        std::vector<std::pair<std::string, std::string>> set;
    } cases[] = {
        {"HOME unset", {"HOME", "XDG_DATA_HOME"}, {}},
        {"HOME empty", {"XDG_DATA_HOME"}, {{"HOME", ""}}},
        {"HOME relative", {"XDG_DATA_HOME"}, {{"HOME", "home"}}},
        {"HOME and XDG_DATA_HOME relative", {}, {{"HOME", "home"}, {"XDG_DATA_HOME", "data"}}},
    };
    for (auto c : cases) {
        // The window's run stops before it would look for a display.
        c.unset.insert(c.unset.end(), {"XDG_CACHE_HOME", "DISPLAY", "WAYLAND_DISPLAY"});
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--deliver-reminders"},
                                                    std::vector<std::string>{"--frames", "1"}}) {
            const Outcome run = Start(args, c.unset, c.set);
            EXPECT_EQ(run.exitCode, 1) << c.what << " " << args[0] << "\n" << run.out << run.err;
            EXPECT_EQ(run.out, "") << c.what << " " << args[0];
            EXPECT_THAT(run.err, HasSubstr("no folder for the game's data")) << c.what << " " << args[0];
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_FALSE(fs::exists(folder / "home")) << c.what << " " << args[0];
            EXPECT_FALSE(fs::exists(folder / "data")) << c.what << " " << args[0];
            EXPECT_FALSE(fs::exists(folder / ".local")) << c.what << " " << args[0];
        }
    }
}

// With only XDG_DATA_HOME to go by, reminders are delivered from there.
TEST_F(ProgramOutputTest, AnAbsoluteXdgDataFolderServesWithoutAHome) {
    const Outcome run = Start({"--deliver-reminders"}, {"HOME", "XDG_CACHE_HOME"}, {{"XDG_DATA_HOME", (folder / "xdg").string()}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "lexorama: 0 reminders shown\n");
    EXPECT_TRUE(fs::is_directory(folder / "xdg" / "lexorama"));
}

}  // namespace

/*
 * Checks the static Application facade against a headless engine: reachability, links, quitting,
 * pause and focus, system details, frame rate and the folders for data and cache. The first
 * fixture runs on the engine fixture, so calls made through Application are read back from the
 * engine, the headless backend or a probe's journal. The folder fixture needs no engine; it points
 * the environment at a scratch folder and compares the paths that come back. Overrides set on
 * Application outlast a test, so both fixtures clear those they use in TearDown.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class ApplicationTest : public EngineFixture {
protected:
    // The overrides are static, so one left set here would carry over into the next test in the
    // process.
    void TearDown() override {
        Application::SetReachabilityOverride(std::nullopt);
        Application::SetDataFolder(std::nullopt);
        EngineFixture::TearDown();
    }
    Journal journal;  // outlives the objects, which are destroyed in TearDown
};

TEST_F(ApplicationTest, TheReachabilityOverrideReplacesTheCheckUntilCleared) {
    // Read before any override, so the last check holds whether or not the machine running the
    // test is online.
    const bool real = Application::InternetReachable();
    Application::SetReachabilityOverride(false);
    EXPECT_FALSE(Application::InternetReachable());
    Application::SetReachabilityOverride(true);
    EXPECT_TRUE(Application::InternetReachable());
    Application::SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(Application::InternetReachable(), real);
}

TEST_F(ApplicationTest, QuitAndLinksGoToTheRunningEngineAndBackend) {
    Application::OpenUrl("market://details?id=" + Application::Identifier());
    EXPECT_THAT(headless.TakeLinks(), ElementsAre("market://details?id=com.lexorama.wordgame"));
    EXPECT_FALSE(engine.QuitRequested());
    // Quitting only raises a request on the engine; the call returns and the test goes on.
    Application::Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

// Every button that opens a link (the store page, more games, an advert) takes this one step.
TEST_F(ApplicationTest, ALinkNothingOpensShowsTheNoticeAndOneThatOpensShowsNone) {
    GameObject* notice = GameObject::Create("notice");
    notice->SetActive(false);
    EXPECT_TRUE(Application::OpenUrlOrShow("https://example.org/a", notice));
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_THAT(headless.TakeLinks(), ElementsAre("https://example.org/a"));

    // From here the backend refuses links, and a refused one is not recorded, which is why
    // TakeLinks is empty at the end.
    headless.SetLinkOpener(false);
    EXPECT_FALSE(Application::OpenUrlOrShow("https://example.org/b", nullptr));  // no notice to show
    EXPECT_FALSE(Application::OpenUrlOrShow("https://example.org/b", notice));
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_TRUE(headless.TakeLinks().empty());
}

TEST_F(ApplicationTest, PauseAndFocusFollowTheEnginesNotices) {
    GameObject::Create("probe")->AddComponent<Probe>(journal, "p");
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsFocused());
    // The nesting matters: pause then blur on the way out, focus then resume on the way back. The
    // journal below checks that the probe hears the four in this same order, after the Awake and
    // OnEnable it got when added.
    engine.NotifyPause(true);
    engine.NotifyFocus(false);
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
    engine.NotifyFocus(true);
    engine.NotifyPause(false);
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_THAT(journal.lines,
                ElementsAre("p.Awake", "p.OnEnable", "p.Pause", "p.Blur", "p.Focus", "p.Resume"));
}

TEST_F(ApplicationTest, TheDeviceIsDescribedFromTheSystem) {
    // MatchesRegex must match the whole string: "Linux 6.1.0 x86_64" passes, while a release with
    // a suffix, such as "6.1.0-13-generic", would fail.
    EXPECT_THAT(Application::OperatingSystem(), MatchesRegex("Linux [0-9.]+ [A-Za-z0-9_]+"));
    EXPECT_GT(Application::SystemMemorySize(), 64);
}

TEST_F(ApplicationTest, SettingTheTargetFrameRateTellsItsListeners) {
    int told = 0;
    // The listener holds a reference to the local told, so it has to be removed before the test
    // returns.
    const ListenerId id = Application::TargetFrameRateChanged().AddListener([&told](int fps) { told = fps; });
    Application::SetTargetFrameRate(60);
    Application::TargetFrameRateChanged().RemoveListener(id);
    EXPECT_EQ(told, 60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
}

// The folders read the environment, so each case sets and restores the variables it touches.
class ApplicationFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("lexo-app-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is saved as nullopt, apart from one set to an empty string, so
            // TearDown can put back either state exactly.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CACHE_HOME");
    }
    void TearDown() override {
        Application::SetDataFolder(std::nullopt);
        for (const auto& [name, value] : saved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(ApplicationFolderTest, WithoutVariablesTheFoldersLieUnderHome) {
    EXPECT_EQ(Application::PersistentDataPath(), root / "home/.local/share/lexorama");
    EXPECT_EQ(Application::TemporaryCachePath(), root / "home/.cache/lexorama");
    EXPECT_TRUE(std::filesystem::is_directory(root / "home/.local/share/lexorama"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "home/.cache/lexorama"));
}

TEST_F(ApplicationFolderTest, AbsoluteXdgVariablesAreFollowedAndRelativeOnesIgnored) {
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);
    EXPECT_EQ(Application::PersistentDataPath(), root / "data/lexorama");
    // The relative cache variable counts as unset, so the cache falls back to its place under HOME
    // while the data still follows its own variable.
    EXPECT_EQ(Application::TemporaryCachePath(), root / "home/.cache/lexorama");
}

TEST_F(ApplicationFolderTest, ADataFolderOfTheRunsOwnHoldsBothFolders) {
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    Application::SetDataFolder(root / "run");
    EXPECT_EQ(Application::PersistentDataPath(), root / "run");
    EXPECT_EQ(Application::TemporaryCachePath(), root / "run/cache");
    EXPECT_TRUE(std::filesystem::is_directory(root / "run/cache"));
    // Clearing the override brings back the lookup by environment; XDG_DATA_HOME was set all along
    // but ranked below the override.
    Application::SetDataFolder(std::nullopt);
    EXPECT_EQ(Application::PersistentDataPath(), root / "data/lexorama");
}

// Without an absolute HOME or XDG variable nothing names a folder of the player's: the folders come
// back empty (the program then stops), never /tmp's, which every user shares, nor one under the
// working folder.
TEST_F(ApplicationFolderTest, WithoutAnAbsoluteHomeOrXdgVariableThereIsNoFolderAndNothingIsCreated) {
    const struct {
        const char* what;
        const char* home;  // nullptr: unset
        const char* dataHome;
    } cases[] = {
        {"HOME unset", nullptr, nullptr},
        {"HOME empty", "", nullptr},
        {"HOME relative", "home", nullptr},
        {"HOME and XDG_DATA_HOME relative", "home", "data"},
    };
    const std::filesystem::path started = std::filesystem::current_path();
    // A relative "home" or "data" would resolve against the working folder. Moving that to the
    // still empty root means a folder created by mistake shows up in the is_empty check.
    std::filesystem::current_path(root);
    for (const auto& c : cases) {
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        c.dataHome ? ::setenv("XDG_DATA_HOME", c.dataHome, 1) : ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path()) << c.what;
        EXPECT_EQ(Application::TemporaryCachePath(), std::filesystem::path()) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(root)) << c.what;
    }
    // Must come before TearDown deletes root. The loop uses EXPECT rather than ASSERT, so a failed
    // case still reaches this line.
    std::filesystem::current_path(started);
}

TEST_F(ApplicationFolderTest, AnAbsoluteXdgDataFolderAloneHoldsTheDataAndTheCache) {
    ::unsetenv("HOME");
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    EXPECT_EQ(Application::PersistentDataPath(), root / "data/lexorama");
    // With neither HOME nor a cache variable, the cache has no base of its own and becomes a
    // subfolder of the data folder.
    EXPECT_EQ(Application::TemporaryCachePath(), root / "data/lexorama/cache");
}

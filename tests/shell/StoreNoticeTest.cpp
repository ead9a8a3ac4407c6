// The store's faults reach the player's screen in every scene, once each.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "shell/StoreNotice.h"
#include "support/PlayFixture.h"

namespace fs = std::filesystem;

// The game runs on a store that was found damaged when it opened.
class StoreNoticeTest : public PlayFixture {
protected:
    // Makes a healthy store, closes it, then overwrites CURRENT, the file in which LevelDB names
    // its live manifest, so that the second Open meets a damaged database.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("lexo-store-notice-" + std::to_string(getpid()));
        fs::remove_all(folder);
        engine::PrefsStore::Open(folder / "prefs").reset();
        std::ofstream(folder / "prefs" / "CURRENT", std::ios::trunc) << "junk";
        store = engine::PrefsStore::Open(folder / "prefs");
        // PlayerPrefs gets a bare pointer; the store member keeps the ownership.
        engine::PlayerPrefs::Use(store.get());
    }
    // The order matters: the objects go while the damaged store still exists, PlayerPrefs then
    // returns to the engine's own store, and only after that is the pointer it used freed and the
    // folder removed.
    void TearDown() override {
        engine->world.DestroyAll(false);
        engine::PlayerPrefs::Use(&engine->Store());
        store.reset();
        fs::remove_all(folder);
    }

    // The shown text of the store's notice, or "" when none shows.
    static std::string Shown() {
        engine::GameObject* notice = engine::GameObject::Find("StoreNotice");
        if (!notice || !notice->ActiveInHierarchy()) return "";
        return notice->transform.Find("Text")->gameObject->GetComponent<engine::Text>()->text;
    }

    // The player's next start on the same store, as the game opens it.
    void Restart() {
        engine::PlayerPrefs::Use(&engine->Store());
        store.reset();
        store = engine::PrefsStore::Open(folder / "prefs");
        engine::PlayerPrefs::Use(store.get());
    }

    fs::path folder;
    std::unique_ptr<engine::PrefsStore> store;
};

TEST_F(StoreNoticeTest, ARestoredStoreIsToldOnTheFirstMenuAndOnlyOnce) {
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    EXPECT_EQ(Shown(), "Progress restored from a damaged save");
    StepSeconds(4.5f);
    EXPECT_EQ(Shown(), "") << "the notice hides itself";
    engine->scenes.LoadScene("GamePlay");
    Step(2);
    EXPECT_EQ(Shown(), "");
    int canvases = 0;
    // Each comparison adds 0 or 1, so a second canvas made by the scene change would give 2.
    for (engine::GameObject* object : engine->world.Roots()) canvases += object->name == "StoreNoticeCanvas";
    EXPECT_EQ(canvases, 1) << "one notice survives the scene changes";
}

// The program is killed in its start, before the notice could show: the loss must not go untold,
// nor be told again once the player has seen it.
TEST_F(StoreNoticeTest, ALossKilledBeforeItShowedIsShownAtTheNextStartAndOnlyThen) {
    store->TakeNotice();
    store->SetInt("Coins", 250);
    engine::PlayerPrefs::Use(&engine->Store());
    store.reset();
    for (const auto& entry : fs::directory_iterator(folder / "prefs"))
        if (entry.path().extension() == ".log") fs::remove(entry.path());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto killed = engine::PrefsStore::Open(folder / "prefs");
        std::raise(SIGKILL);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);

    Restart();
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    EXPECT_EQ(Shown(), "Some saved progress was lost");
    StepSeconds(4.5f);
    Restart();
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    EXPECT_EQ(Shown(), "") << "told once";
}

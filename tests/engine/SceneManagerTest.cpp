/*
 * Checks how scenes are loaded, swapped and reported. Each scene is a function that builds its
 * objects, and a requested load waits until the next Step, which swaps the scene in and then runs
 * a full frame. Probes write their lifecycle calls to a shared journal, from which the tests read
 * the order of events.
 */
#include <gmock/gmock.h>

#include "engine/Debug.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace engine;
using ::testing::ElementsAre;

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        // The order of registration sets the positions: Splash is 0 and Menu is 1.
        engine.scenes.Add("Splash", [this] { GameObject::Create("SplashRoot")->AddComponent<Probe>(journal, "splash"); });
        engine.scenes.Add("Menu", [this] { GameObject::Create("MenuRoot")->AddComponent<Probe>(journal, "menu"); });
        engine.scenes.sceneLoaded.AddListener([this](int position) { loaded.push_back(position); });
    }
    Journal journal;
    std::vector<int> loaded;
};

TEST_F(SceneManagerTest, ALoadIsSwappedInBetweenFramesAndReportsItsPosition) {
    auto op = engine.scenes.LoadSceneAsync("Menu");
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(engine.scenes.ActiveName(), "Menu");
    EXPECT_EQ(engine.scenes.ActivePosition(), 1);
    EXPECT_THAT(loaded, ElementsAre(1));
    EXPECT_THAT(journal.lines, ElementsAre("menu.Awake", "menu.OnEnable", "menu.Start", "menu.Update", "menu.LateUpdate"));
}

TEST_F(SceneManagerTest, ASceneChangeEndsTheOldSceneButKeepsPersistentObjects) {
    engine.scenes.LoadSceneAsync(0);
    Step();
    GameObject* keeper = GameObject::Create("AudioSources");
    GameObject::DontDestroyOnLoad(keeper);
    GameObject* child = GameObject::Create("child", &keeper->transform);
    // Drops the lines from loading Splash, so the journal's first line is the first event of the
    // scene change.
    journal.Clear();
    engine.scenes.LoadScene("Menu");
    Step();
    EXPECT_EQ(GameObject::Find("SplashRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("AudioSources"), keeper);
    // The child was never marked itself; it persists through its parent.
    EXPECT_TRUE(child->IsPersistent());
    EXPECT_EQ(journal.lines.front(), "splash.OnDisable");
    EXPECT_EQ(journal.lines[1], "splash.OnDestroy");
}

TEST_F(SceneManagerTest, AnUnknownSceneIsAFailedLoadWithALogLine) {
    Debug::BeginCapture();
    auto op = engine.scenes.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(Debug::Contains("no scene named \"Nowhere\""));
    EXPECT_TRUE(engine.scenes.LoadSceneAsync(7)->Failed());
    Debug::EndCapture();
    Step();
    // No load succeeded, so there is still no active scene, which reads as -1.
    EXPECT_EQ(engine.scenes.ActivePosition(), -1);
}

/*
 * Checks a registry that maps names to functions returning JSON and calls them when a snapshot is
 * taken. An entry is either removed by name or tied to a handle that removes it when the handle is
 * reset, overwritten or destroyed. The registry is reached through the class itself, so its
 * entries are shared between tests and have to be cleared after each one.
 */
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/StateRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;
using nlohmann::json;

class StateRegistryTest : public EngineFixture {
protected:
    void TearDown() override {
        // The list covers every name these tests use, whether or not the test that just ran
        // registered it.
        for (const char* name : {"AppController", "GameController", "wheel"}) StateRegistry::Unregister(name);
        EngineFixture::TearDown();
    }
};

TEST_F(StateRegistryTest, TheSnapshotAsksEveryEntryForItsStateNow) {
    int coins = 200;
    StateRegistry::Register("AppController", [&coins] { return json{{"coins", coins}}; });
    StateRegistry::Register("wheel", [] { return json::array({{{"letter", "A"}}}); });
    // Changed after registration: the snapshot must show 210, which proves the function runs at
    // the snapshot.
    coins = 210;
    const json state = StateRegistry::Snapshot();
    EXPECT_EQ(state["AppController"]["coins"], 210);
    EXPECT_EQ(state["wheel"][0]["letter"], "A");
    StateRegistry::Register("wheel", [] { return json::array(); });  // a later registration replaces
    EXPECT_EQ(StateRegistry::Snapshot()["wheel"], json::array());
    StateRegistry::Unregister("wheel");
    EXPECT_FALSE(StateRegistry::Snapshot().contains("wheel"));
    EXPECT_TRUE(StateRegistry::Snapshot().contains("AppController"));
}

// A controller registers in Awake and keeps the handle, as the play scene's controllers do.
class Controller : public Behaviour {
public:
    void Awake() override {
        registration = StateRegistry::RegisterScoped("GameController", [this] { return json{{"level", level}}; });
    }
    int level = 3;
    // The registered function holds this, so the entry must not outlive the controller; as a
    // member, the handle is destroyed with it.
    StateRegistry::Handle registration;
};

TEST_F(StateRegistryTest, AControllersEntryEndsWithItsObject) {
    GameObject* object = GameObject::Create("GameController");
    object->AddComponent<Controller>();
    Step();
    EXPECT_EQ(StateRegistry::Snapshot()["GameController"]["level"], 3);
    GameObject::Destroy(object);
    Step();
    EXPECT_FALSE(StateRegistry::IsRegistered("GameController"));
    EXPECT_NO_THROW(StateRegistry::Snapshot());
}

TEST_F(StateRegistryTest, AnOldHandleLeavesANewerRegistrationOfItsNameAlone) {
    // A scene reloaded: the new controller registers before the old one is destroyed.
    StateRegistry::Handle old = StateRegistry::RegisterScoped("GameController", [] { return json{{"level", 1}}; });
    StateRegistry::Handle current = StateRegistry::RegisterScoped("GameController", [] {
        return json{{"level", 2}};
    });
    // The name now belongs to the newer registration, so a release by name alone would remove the
    // wrong entry.
    old.Reset();
    EXPECT_EQ(StateRegistry::Snapshot()["GameController"]["level"], 2);
    StateRegistry::Handle moved = std::move(current);
    current.Reset();  // a moved-from handle holds nothing
    EXPECT_TRUE(StateRegistry::IsRegistered("GameController"));
    // Assigning an empty handle releases the registration held until then.
    moved = StateRegistry::Handle();
    EXPECT_FALSE(StateRegistry::IsRegistered("GameController"));
}

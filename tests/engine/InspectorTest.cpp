/*
 * Tests the inspector, a registry that maps a name to a callback returning JSON and builds a
 * snapshot by calling them. Plain registrations last until they are replaced or unregistered by
 * name. Scoped ones return a handle that ends the entry when it is reset, overwritten or
 * destroyed, unless a newer registration has taken the name.
 */
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Inspector.h"
#include "support/EngineFixture.h"

using namespace engine;
using nlohmann::json;

class InspectorTest : public EngineFixture {
protected:
    // The registry is static, so entries left behind would reach the next test, with callbacks
    // that may refer to locals already gone.
    void TearDown() override {
        for (const char* name : {"AppController", "GameController", "wheel"}) Inspector::Unregister(name);
        EngineFixture::TearDown();
    }
};

TEST_F(InspectorTest, TheSnapshotAsksEveryEntryForItsStateNow) {
    int coins = 200;
    Inspector::Register("AppController", [&coins] { return json{{"coins", coins}}; });
    Inspector::Register("wheel", [] { return json::array({{{"letter", "A"}}}); });
    // Changed after registering: the snapshot must show 210, because the callback reads the
    // variable when it is asked.
    coins = 210;
    const json state = Inspector::Snapshot();
    EXPECT_EQ(state["AppController"]["coins"], 210);
    EXPECT_EQ(state["wheel"][0]["letter"], "A");
    Inspector::Register("wheel", [] { return json::array(); });  // a later registration replaces
    EXPECT_EQ(Inspector::Snapshot()["wheel"], json::array());
    Inspector::Unregister("wheel");
    EXPECT_FALSE(Inspector::Snapshot().contains("wheel"));
    EXPECT_TRUE(Inspector::Snapshot().contains("AppController"));
}

// A controller registers in Awake and keeps the handle, as the play scene's controllers do.
class Controller : public Behaviour {
public:
    void Awake() override {
        registration = Inspector::RegisterScoped("GameController", [this] { return json{{"level", level}}; });
    }
    int level = 3;
    // The callback captures this, so the entry must not outlive the controller. As a member, the
    // handle is destroyed along with it.
    Inspector::Handle registration;
};

TEST_F(InspectorTest, AControllersEntryEndsWithItsObject) {
    GameObject* object = GameObject::Create("GameController");
    object->AddComponent<Controller>();
    Step();
    EXPECT_EQ(Inspector::Snapshot()["GameController"]["level"], 3);
    GameObject::Destroy(object);
    Step();
    EXPECT_FALSE(Inspector::IsRegistered("GameController"));
    EXPECT_NO_THROW(Inspector::Snapshot());
}

TEST_F(InspectorTest, AnOldHandleLeavesANewerRegistrationOfItsNameAlone) {
    // A scene reloaded: the new controller registers before the old one is destroyed.
    Inspector::Handle old = Inspector::RegisterScoped("GameController", [] { return json{{"level", 1}}; });
    Inspector::Handle current = Inspector::RegisterScoped("GameController", [] {
        return json{{"level", 2}};
    });
    // The name now belongs to the second registration, so ending the first must not remove it.
    old.Reset();
    EXPECT_EQ(Inspector::Snapshot()["GameController"]["level"], 2);
    Inspector::Handle moved = std::move(current);
    current.Reset();  // a moved-from handle holds nothing
    EXPECT_TRUE(Inspector::IsRegistered("GameController"));
    // Assigning an empty handle lets go of the registration held until now.
    moved = Inspector::Handle();
    EXPECT_FALSE(Inspector::IsRegistered("GameController"));
}

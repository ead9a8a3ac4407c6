// The driver's view of the outside services: the share card, the reminder schedule and the
// analytics services, beside the events it keeps answering with.
#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "support/DriverSolver.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

// Runs a whole driver session on a scratch data folder. The folder is set before the session is
// built, so the engine starts with it, and each test gets a session of its own.
class DriverServices : public ::testing::Test {
protected:
    DriverServices() {
        engine::Application::SetDataFolder(scratch.Path());
        session = std::make_unique<DriverSession>(scratch.Path());
        session->engine.BackendAs<engine::HeadlessBackend>()->SetPixelReader(engine::OffscreenRenderer::Read);
    }
    ~DriverServices() override {
        // Members are destroyed only after this body, so the session is ended by hand here;
        // otherwise it would shut down with the data folder setting already cleared.
        session.reset();
        engine::Application::SetDataFolder(std::nullopt);
    }
    json Send(const json& command) { return session->solver.Send(command); }

    // Declared before the session, so the folder object outlives it.
    ScratchFolder scratch;
    std::unique_ptr<DriverSession> session;
};

}  // namespace

TEST_F(DriverServices, TheShareCardAndTheEventsOfAShareCanBeFollowed) {
    // Takes the events reported so far, so that the last comparison sees just the two that the
    // share causes.
    Send({{"cmd", "events"}});
    EXPECT_EQ(Send({{"cmd", "share"}})["open"], false);
    ASSERT_EQ(Send({{"cmd", "press"}, {"target", "AskFriendButton"}})["ok"], true);
    // The card is looked for half a second after the press, not in the same moment.
    Send({{"cmd", "wait"}, {"seconds", 0.5}});
    const json card = Send({{"cmd", "share"}});
    EXPECT_EQ(card["open"], true);
    EXPECT_EQ(card["file"], (scratch / "cache" / "sharedImage.png").string());
    EXPECT_THAT(card["text"].get<std::string>(), ::testing::EndsWith("details?id=com.lexorama.wordgame"));
    ASSERT_EQ(Send({{"cmd", "press"}, {"target", "CopyMessage"}})["ok"], true);
    const json after = Send({{"cmd", "share"}});
    EXPECT_EQ(after["open"], false);
    EXPECT_EQ(after["clipboard"], card["text"]);
    // Compares the whole list, so an extra event or another order fails too.
    EXPECT_EQ(Send({{"cmd", "events"}})["events"],
              json::parse(R"([{"event":"USERS","key":"AskaFriend","value":"Clicked"},
                              {"event":"USERS","key":"AskaFriend","value":"Shared through Clipboard"}])"));
}

TEST_F(DriverServices, TheReminderScheduleAndTheAnalyticsServicesAnswer) {
    const json reminders = Send({{"cmd", "notifications"}});
    EXPECT_EQ(reminders["ok"], true) << reminders;
    // Just the type is checked, so an empty schedule passes as well.
    EXPECT_TRUE(reminders["reminders"].is_array());
    const json analytics = Send({{"cmd", "analytics"}});
    EXPECT_EQ(analytics["ok"], true) << analytics;
    EXPECT_EQ(analytics["exporter"]["collecting"], false);  // no collector named, no consent given
}

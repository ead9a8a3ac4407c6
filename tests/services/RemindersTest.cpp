// Weekend reminders: the schedule made on each enabling from the local clock, kept in the data
// folder, delivered when due, and `lexorama --deliver-reminders`.
#include <gmock/gmock.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/DesktopNotifications.h"
#include "services/NotificationExample.h"
#include "support/ScratchFolder.h"
#include "support/TestNotifier.h"

using engine::LocalClock;
using platform::ReminderSchedule;
using platform::ScheduledReminder;

namespace {

// The result of Parse is used without a check, so the text must be a valid moment such as
// "2026-04-01T10:00:00".
engine::LocalDateTime At(const std::string& text) { return *LocalClock::Parse(text); }

// Gives each test its own data folder and engine. The reminder objects are not made here but by
// the first EnableAt, so tests that write a schedule file themselves run without them.
class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        // No desktop notification service answers in tests: libnotify fails at once.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        // Set before a test creates any component, so that the schedule is written to the scratch
        // folder.
        engine::Application::SetDataFolder(scratch.Path());
        engine::Debug::BeginCapture();
    }
    void TearDown() override {
        // The objects go first, while the scratch data folder and the test's clock are still in
        // place for whatever they do on the way out.
        engine.world.DestroyAll(false);
        // The fixed clock is shared by the whole process and would otherwise carry over into the
        // next test.
        LocalClock::UseSystem();
        engine::Application::SetDataFolder(std::nullopt);
        engine::Debug::EndCapture();
    }
    // Enables the reminder object at that moment (creating it the first time).
    void EnableAt(const std::string& moment) {
        // The clock must be set before the enabling, because the schedule is computed from it at
        // that moment.
        LocalClock::SetFixed(At(moment));
        // On the first call the notification service is created before the example, so it exists
        // by the time the example is enabled and schedules through it.
        if (!example) {
            engine::GameObject::Create("NotificationService")->AddComponent<platform::DesktopNotifications>();
            example = engine::GameObject::Create("WeekendReminders")->AddComponent<services::NotificationExample>();
            return;
        }
        // Switching the object off and on is a second enabling of the same component, now under
        // the new clock.
        example->gameObject->SetActive(false);
        example->gameObject->SetActive(true);
    }
    // One "moment title" line per reminder, whatever its state, in the schedule's own order, which
    // is not the order of time.
    std::vector<std::string> Scheduled() {
        std::vector<std::string> found;
        for (const ScheduledReminder& r : platform::DesktopNotifications::Live()->Schedule().Reminders())
            found.push_back(LocalClock::Format(r.notification.fireTime) + " " + r.notification.title);
        return found;
    }

    // An empty schedule makes at(0) throw, which fails the test instead of reading past the end.
    ScheduledReminder::State StateOfFirst() {
        return platform::DesktopNotifications::Live()->Schedule().Reminders().at(0).state;
    }
    // Runs frames until the condition holds (what the delivery thread answers comes between
    // frames) or a bound is reached; whether it holds.
    template <class Condition>
    bool RunUntil(Condition condition) {
        // The sleep gives the delivery thread real time to answer, so the bound is at least three
        // seconds. A condition that holds at the start runs no frame.
        for (int i = 0; i < 3000 && !condition(); ++i) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more so that the last frame counts too; a condition must therefore bear being
        // evaluated repeatedly.
        return condition();
    }

    // Declared before the engine, whose initializer uses its path; being destroyed in reverse
    // order, the folder also outlives the engine.
    ScratchFolder scratch;
    engine::Engine engine{std::make_unique<engine::HeadlessBackend>(), {.dataDir = scratch.Path()}};
    // Null until the first EnableAt. The component belongs to the world, and the pointer is dead
    // once DestroyAll has run.
    services::NotificationExample* example = nullptr;
};

constexpr const char* kSat = "Are you getting bored?";
constexpr const char* kSun = "Lexorama";

}  // namespace

// April 2026 starts on a Wednesday: Saturdays 4, 11, 18, 25 and Sundays 5, 12, 19, 26.
TEST_F(Reminders, OnWednesdayTheFirstEveryWeekendDayOfTheMonthGetsOneAtThePresentTimeOfDay) {
    EnableAt("2026-04-01T10:00:00");
    // The order matters: the four Saturdays come first, then the four Sundays, so index 4 below is
    // the first Sunday, 5 April.
    EXPECT_THAT(Scheduled(), ::testing::ElementsAre(
                                 std::string("2026-04-04T10:00:00 ") + kSat, std::string("2026-04-11T10:00:00 ") + kSat,
                                 std::string("2026-04-18T10:00:00 ") + kSat, std::string("2026-04-25T10:00:00 ") + kSat,
                                 std::string("2026-04-05T10:00:00 ") + kSun, std::string("2026-04-12T10:00:00 ") + kSun,
                                 std::string("2026-04-19T10:00:00 ") + kSun, std::string("2026-04-26T10:00:00 ") + kSun));
    const ScheduledReminder& first = platform::DesktopNotifications::Live()->Schedule().Reminders()[0];
    EXPECT_EQ(first.notification.text, "Lets learn some new words!");
    EXPECT_EQ(first.channel, "channel_id");
    EXPECT_EQ(first.notification.smallIcon, "small_icon");
    EXPECT_EQ(first.notification.largeIcon, "large_icon");
    EXPECT_THAT(first.notification.color, ::testing::ElementsAre(0, ::testing::FloatEq(0.67f), 1, 1));
    EXPECT_EQ(platform::DesktopNotifications::Live()->Schedule().Reminders()[4].notification.text,
              "Energize your mind before getting to work!");
    const auto& channels = platform::DesktopNotifications::Live()->Schedule().Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "channel_id");
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].description, "Generic notifications");
    EXPECT_EQ(channels[0].importance, 3);
}

TEST_F(Reminders, OnASaturdayThatDayIsLeftOutAndSundayFollowsADayLaterAtTheSameTime) {
    EnableAt("2026-04-04T09:30:00");
    const auto scheduled = Scheduled();
    EXPECT_THAT(scheduled, ::testing::Not(::testing::Contains(::testing::StartsWith("2026-04-04"))));
    EXPECT_THAT(scheduled, ::testing::Contains(std::string("2026-04-05T09:30:00 ") + kSun));
    // Three Saturdays (11, 18, 25) and four Sundays (5, 12, 19, 26).
    EXPECT_EQ(scheduled.size(), 7u);
}

TEST_F(Reminders, OnTheLastWeekendDayOrLaterNothingIsScheduledAndEarlierRemindersAreWithdrawn) {
    // The 26th is the last Sunday and the last Saturday is already past; the 30th is a Thursday
    // with no weekend day left in April.
    for (const char* moment : {"2026-04-26T20:00:00", "2026-04-30T08:00:00"}) {
        // Each round starts by filling the schedule again, so the empty list afterwards proves a
        // withdrawal and not merely that nothing was added.
        EnableAt("2026-04-01T10:00:00");
        ASSERT_EQ(Scheduled().size(), 8u);
        EnableAt(moment);
        EXPECT_THAT(Scheduled(), ::testing::IsEmpty()) << moment;
    }
}

TEST_F(Reminders, TwoEnablingsOnOneDayLeaveOnlyTheLaterSet) {
    EnableAt("2026-04-01T10:00:00");
    EnableAt("2026-04-01T18:00:00");
    const auto scheduled = Scheduled();
    // Eight and not sixteen: the second enabling replaces the first set.
    EXPECT_EQ(scheduled.size(), 8u);
    EXPECT_THAT(scheduled, ::testing::Each(::testing::HasSubstr("T18:00:00 ")));
}

TEST_F(Reminders, AnEnablingInALaterMonthSchedulesThatMonthsWeekends) {
    EnableAt("2026-04-01T10:00:00");
    EnableAt("2026-05-28T10:00:00");  // May 2026: Saturday the 30th, Sunday the 31st
    EXPECT_THAT(Scheduled(), ::testing::ElementsAre(std::string("2026-05-30T10:00:00 ") + kSat,
                                                    std::string("2026-05-31T10:00:00 ") + kSun));
}

TEST_F(Reminders, TheScheduleIsKeptInTheDataFolderAndADueReminderIsDeliveredOnce) {
    TestNotifier notifier;
    EnableAt("2026-04-01T10:00:00");
    // Read back from the file, not from the live service, to show that the enabling itself has
    // saved the schedule.
    const ReminderSchedule stored = ReminderSchedule::Load(ReminderSchedule::FileIn(scratch.Path()));
    EXPECT_EQ(stored.Reminders().size(), 8u);
    // Index 7 is the fourth Sunday, the last entry.
    EXPECT_EQ(stored.Reminders()[7].notification.fireTime, At("2026-04-26T10:00:00"));

    // One second past the first reminder's time. The next one is due on 5 April, so exactly one
    // can be delivered.
    LocalClock::SetFixed(At("2026-04-04T10:00:01"));
    EXPECT_TRUE(RunUntil([&] { return StateOfFirst() != ScheduledReminder::State::Pending; }));
    // Further frames after the answer, in which a repeated delivery would add a second title to
    // Shown.
    engine.RunFrames(120);
    const auto& reminders = platform::DesktopNotifications::Live()->Schedule().Reminders();
    EXPECT_EQ(reminders[0].state, ScheduledReminder::State::Delivered);
    EXPECT_EQ(reminders[0].shownId, 101);
    EXPECT_EQ(reminders[1].state, ScheduledReminder::State::Pending);
    EXPECT_THAT(notifier.Shown(), ::testing::ElementsAre(kSat));
    const ReminderSchedule kept = ReminderSchedule::Load(ReminderSchedule::FileIn(scratch.Path()));
    EXPECT_EQ(kept.Reminders()[0].state, ScheduledReminder::State::Delivered);
    EXPECT_EQ(kept.Reminders()[0].shownId, 101);
}

// A reminder the desktop does not show when it is due stays due, in the schedule and its file,
// and the next delivery (a second later) tries it again, until it is too late to show.
struct UnshownReminder {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* what;
    // How many attempts the notifier declines before it starts to show; kAlways declines every
    // one.
    int refusals;
    double hoursLater;  // the local clock moves on by this much after the first refusal
    // The first reminder's state at the end, expected alike in the live schedule and in its file.
    ScheduledReminder::State after;
    std::vector<std::string> shown;
};

class UnshownReminders : public Reminders, public ::testing::WithParamInterface<UnshownReminder> {};

TEST_P(UnshownReminders, StayDueAndAreTriedAgainAtTheNextDelivery) {
    const UnshownReminder& c = GetParam();
    TestNotifier notifier(c.refusals);
    EnableAt("2026-04-01T10:00:00");
    LocalClock::SetFixed(At("2026-04-04T10:00:01"));
    // The log line marks that the first refusal has been answered; only then may the clock move
    // on.
    ASSERT_TRUE(RunUntil([] { return engine::Debug::Contains("cannot be shown"); }));
    EXPECT_EQ(StateOfFirst(), ScheduledReminder::State::Pending);
    EXPECT_EQ(ReminderSchedule::Load(ReminderSchedule::FileIn(scratch.Path())).Reminders()[0].state,
              ScheduledReminder::State::Pending);

    // With 0 hours the fixed clock stands still and the retry still comes, so the pause between
    // tries does not depend on the local clock.
    LocalClock::Advance(c.hoursLater * 3600);
    // A third try comes only once the second was answered.
    RunUntil([&] { return notifier.Attempts() >= 3 || StateOfFirst() != ScheduledReminder::State::Pending; });
    // The outcome of the wait is deliberately not checked: in RefusedEveryTime neither end is
    // reached and the frames simply run out.
    EXPECT_EQ(StateOfFirst(), c.after);
    EXPECT_EQ(ReminderSchedule::Load(ReminderSchedule::FileIn(scratch.Path())).Reminders()[0].state, c.after);
    EXPECT_EQ(notifier.Shown(), c.shown);
    EXPECT_LE(notifier.Attempts(), 2);  // a refusing service is asked again after a pause, not every second
    // Exactly one line even when the second try is refused as well: a repeated refusal is not
    // logged again.
    EXPECT_EQ(std::ranges::count_if(engine::Debug::TakeCaptured(),
                                    [](const std::string& l) { return l.find("cannot be shown") != std::string::npos; }),
              1);
}

// In RefusedUntilTooLate the notifier would accept a second try, so the empty list of shown titles
// proves that a reminder past kStaleHours is no longer offered.
INSTANTIATE_TEST_SUITE_P(
    Reminders, UnshownReminders,
    ::testing::Values(
        UnshownReminder{"RefusedOnceThenShown", 1, 0, ScheduledReminder::State::Delivered, {kSat}},
        UnshownReminder{"RefusedEveryTime", TestNotifier::kAlways, 0, ScheduledReminder::State::Pending, {}},
        UnshownReminder{"RefusedUntilTooLate", 1, ReminderSchedule::kStaleHours + 1, ScheduledReminder::State::Missed,
                        {}}),
    [](const auto& info) { return std::string(info.param.what); });

// `lexorama --deliver-reminders` run by a timer while the desktop's service is away, and again
// once it is back: what could not be shown is shown by the later run, once.
TEST_F(Reminders, DeliverRemindersKeepsWhatCannotBeShownForItsNextRun) {
    TestNotifier notifier(TestNotifier::kAlways);
    const engine::LocalDateTime now = LocalClock::Now();
    // The schedule goes straight into the file and no service object exists; DeliverDueNow works
    // from the folder alone.
    ReminderSchedule schedule;
    schedule.Add({.title = "due", .fireTime = LocalClock::AddSeconds(now, -60)}, "channel_id");
    ASSERT_TRUE(schedule.Save(ReminderSchedule::FileIn(scratch.Path())));
    // Each call uses the same moment, 900 s after now, when the reminder is 960 s late. The state
    // is read from the file, since that is all one run leaves to the next.
    const auto stateAfter = [&](int shown) {  // of one run a quarter of an hour later
        const engine::LocalDateTime later = LocalClock::AddSeconds(now, 900);
        EXPECT_EQ(platform::DesktopNotifications::DeliverDueNow(scratch.Path(), later), shown);
        return ReminderSchedule::Load(ReminderSchedule::FileIn(scratch.Path())).Reminders().at(0).state;
    };
    EXPECT_EQ(stateAfter(0), ScheduledReminder::State::Pending);
    EXPECT_TRUE(engine::Debug::Contains("Reminders: \"due\" cannot be shown: the notification service declined"));
    notifier.SetRefusals(0);
    EXPECT_EQ(stateAfter(1), ScheduledReminder::State::Delivered);
    // The Delivered state kept in the file is what stops a third run from showing the reminder
    // again.
    EXPECT_EQ(stateAfter(0), ScheduledReminder::State::Delivered);
    EXPECT_THAT(notifier.Shown(), ::testing::ElementsAre("due"));
}

// The program itself, on a desktop without a notification service.
TEST_F(Reminders, DeliverRemindersKeepsWhatIsDueMarksTheStaleAsMissedAndEnds) {
    // The real time, because the program started below runs in its own process, where a clock
    // fixed here has no effect.
    const engine::LocalDateTime now = LocalClock::Now();
    ReminderSchedule schedule;
    schedule.Add({.title = "due", .fireTime = LocalClock::AddSeconds(now, -60)}, "channel_id");
    // Two days late, which is past the stale limit, while "due" is only a minute late.
    schedule.Add({.title = "stale", .fireTime = LocalClock::AddSeconds(now, -2 * 86400)}, "channel_id");
    schedule.Add({.title = "ahead", .fireTime = LocalClock::AddSeconds(now, 86400)}, "channel_id");
    ASSERT_TRUE(schedule.Save(ReminderSchedule::FileIn(scratch.Path())));
    // The data folder is passed as an argument because SetDataFolder reaches only this process.
    // The bus address set in SetUp is inherited through the environment, so the program finds no
    // notification service either.
    const std::string command = std::string(LEXO_PROGRAM) + " --deliver-reminders --data-dir " + scratch.Path().string() +
                                " >" + (scratch / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, so this is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    // A reminder that could not be shown does not count as a failure of the run.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto after = ReminderSchedule::Load(ReminderSchedule::FileIn(scratch.Path())).Reminders();
    // Nothing is dropped from the file, and the entries keep the order in which they were added.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].state, ScheduledReminder::State::Pending);
    EXPECT_EQ(after[1].state, ScheduledReminder::State::Missed);
    // Pending because its time has not come, unlike the first, which is due but could not be
    // shown.
    EXPECT_EQ(after[2].state, ScheduledReminder::State::Pending);
}

/*
 * Keeps reminders in a schedule and shows those that are due through a worker thread. The main
 * loop alone touches the schedule: it posts jobs to the shared Delivery, the thread runs them in
 * order and leaves answers there, and a later Update takes these and marks what was shown.
 * Delivery's lock guards the jobs, the answers and the stop flag, and is not held while the
 * desktop is called. A separate static path delivers from a stored schedule at once, without the
 * thread or a live service.
 */
#include "platform/DesktopNotifications.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "platform/LibnotifyNotifier.h"

namespace platform {

namespace {
engine::Ref<DesktopNotifications> kept;
constexpr double kCheckSeconds = 1;
// A service that refused is asked again after a pause, not at every check.
constexpr double kRetrySeconds = 30;

DesktopNotifications::Notifier standIn;

void LogFailure(const std::string& title, const std::string& why) {
    engine::Debug::Log("Reminders: \"" + title + "\" cannot be shown: " + why);
}

// The stand-in's parts, libnotify's where it has none.
DesktopNotifications::Notifier CurrentNotifier() {
    // Jobs carry the function picked here when they are made, so the delivery thread does not read
    // standIn, which has no lock.
    DesktopNotifications::Notifier notifier = standIn;
    if (!notifier.show)
        notifier.show = [](const Notification& n, std::string* error) {
            return LibnotifyNotifier::Show(n, DesktopNotifications::IconFolder(), error);
        };
    if (!notifier.close) notifier.close = LibnotifyNotifier::Close;
    return notifier;
}
}  // namespace

void DesktopNotifications::UseNotifier(Notifier notifier) { standIn = std::move(notifier); }

DesktopNotifications* DesktopNotifications::Live() { return kept.Get(); }

std::filesystem::path DesktopNotifications::IconFolder() { return engine::Resources::AssetsFolder() / "pictures"; }

void DesktopNotifications::Awake() {
    if (kept) {
        engine::GameObject::Destroy(gameObject);  // a later copy from a scene loaded again
        return;
    }
    kept = this;
    engine::GameObject::DontDestroyOnLoad(gameObject);
    const std::filesystem::path& dataFolder = engine::Engine::Current().Config().dataDir;
    // An empty data folder leaves file empty, which turns Save into a no-op.
    if (!dataFolder.empty()) file = ReminderSchedule::FileIn(dataFolder);
    schedule = ReminderSchedule::Load(file);
    NotificationService::Register(this);
    delivery = std::make_shared<Delivery>();
    // The thread holds its own share of Delivery, so it can finish a call after this object is
    // gone.
    std::thread([shared = delivery] { Deliver(shared); }).detach();
}

void DesktopNotifications::OnDestroy() {
    // A later copy that Awake turned away never registered and has no delivery to stop.
    if (kept.Get() != this) return;
    NotificationService::Unregister(this);
    {
        std::lock_guard held(delivery->lock);
        // Set under the lock, so the thread cannot miss it between testing its condition and
        // falling asleep.
        delivery->stopping = true;
    }
    delivery->wake.notify_all();
}

void DesktopNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    schedule.AddChannel(channel);
    Save();
}

void DesktopNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
    schedule.Add(notification, channelId);
    Save();
}

void DesktopNotifications::CancelAllNotifications() {
    const std::vector<int> shownIds = schedule.Clear();
    Save();
    if (!shownIds.empty())
        Post([shownIds, close = CurrentNotifier().close] {
            for (int id : shownIds) close(id);
        });
}

void DesktopNotifications::Update() {
    TakeAnswers();
    if (engine::Time::RealSinceStart() < nextCheck) return;
    // Counted from now and not from the planned time, so a long stall is followed by one check and
    // not a burst.
    nextCheck = engine::Time::RealSinceStart() + kCheckSeconds;
    DeliverDue(engine::LocalClock::Now());
}

void DesktopNotifications::TakeAnswers() {
    std::vector<Answer> answers;
    {
        std::lock_guard held(delivery->lock);
        // Swapping keeps the lock short; the schedule is updated and saved without it.
        answers.swap(delivery->answers);
    }
    bool shown = false;
    for (const Answer& a : answers) {
        // Whatever the answer, the serial is free to be handed on again; a refused one is then
        // held back by retryAt.
        handedOn.erase(a.serial);
        if (a.shownId) {
            schedule.MarkShown(a.serial, a.shownId);
            // The second member is true only when the serial is new to the map, so a repeated
            // refusal moves the time and logs nothing.
            shown = true;
        } else if (retryAt.insert_or_assign(a.serial, engine::Time::RealSinceStart() + kRetrySeconds).second) {
            LogFailure(a.title, a.error);
        }
    }
    if (shown) Save();
}

void DesktopNotifications::DeliverDue(const engine::LocalDateTime& now) {
    if (schedule.MarkMissed(now)) Save();
    for (const ScheduledReminder& r : schedule.Due(now))
        if (!Resting(r.serial) && handedOn.insert(r.serial).second)
            Post([shared = delivery, show = CurrentNotifier().show, r] {
                Answer answer{.serial = r.serial, .title = r.notification.title};
                answer.shownId = show(r.notification, &answer.error);
                std::lock_guard held(shared->lock);
                shared->answers.push_back(std::move(answer));
            });
}

bool DesktopNotifications::Resting(int serial) const {
    const auto it = retryAt.find(serial);
    return it != retryAt.end() && engine::Time::RealSinceStart() < it->second;
}

int DesktopNotifications::DeliverDueNow(const std::filesystem::path& dataFolder, const engine::LocalDateTime& now) {
    const std::filesystem::path scheduleFile = ReminderSchedule::FileIn(dataFolder);
    ReminderSchedule stored = ReminderSchedule::Load(scheduleFile);
    stored.MarkMissed(now);
    const auto show = CurrentNotifier().show;
    int count = 0;
    for (const ScheduledReminder& r : stored.Due(now)) {
        std::string error;
        const int id = show(r.notification, &error);
        if (!id) {
            LogFailure(r.notification.title, error);  // still due: the next delivery tries again
            continue;
        }
        stored.MarkShown(r.serial, id);
        ++count;
    }
    // Saved even when nothing was shown, because MarkMissed may have changed the schedule.
    stored.Save(scheduleFile);
    return count;
}

void DesktopNotifications::Post(std::function<void()> job) {
    {
        std::lock_guard held(delivery->lock);
        delivery->jobs.push_back(std::move(job));
    }
    delivery->wake.notify_one();
}

void DesktopNotifications::Deliver(const std::shared_ptr<Delivery>& delivery) {
    std::unique_lock held(delivery->lock);
    while (true) {
        delivery->wake.wait(held, [&] { return delivery->stopping || !delivery->jobs.empty(); });
        if (delivery->stopping) return;  // a reminder due in the very moment of quitting is let go
        // Taken off the queue before the lock is released, since Post may add jobs while this one
        // runs.
        std::function<void()> job = std::move(delivery->jobs.front());
        delivery->jobs.pop_front();
        held.unlock();
        job();
        held.lock();
    }
}

void DesktopNotifications::Save() {
    if (!file.empty()) schedule.Save(file);
}

}  // namespace platform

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

void LogFailure(const ScheduledReminder& r, const std::string& why) {
    engine::Debug::Log("Reminders: \"" + r.notification.title + "\" cannot be shown: " + why);
}
}  // namespace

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
    if (!dataFolder.empty()) file = ReminderSchedule::FileIn(dataFolder);
    schedule = ReminderSchedule::Load(file);
    NotificationService::Register(this);
    delivery = std::make_shared<Delivery>();
    std::thread([shared = delivery] { Deliver(shared); }).detach();
}

void DesktopNotifications::OnDestroy() {
    if (kept.Get() != this) return;
    NotificationService::Unregister(this);
    {
        std::lock_guard held(delivery->lock);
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
        Post([shownIds] {
            for (int id : shownIds) LibnotifyNotifier::Close(id);
        });
}

void DesktopNotifications::Update() {
    {
        std::lock_guard held(delivery->lock);
        for (const auto& [serial, id] : delivery->shown) schedule.SetShownId(serial, id);
        if (!delivery->shown.empty()) Save();
        delivery->shown.clear();
    }
    if (engine::Time::RealSinceStart() < nextCheck) return;
    nextCheck = engine::Time::RealSinceStart() + kCheckSeconds;
    DeliverDue(engine::LocalClock::Now());
}

void DesktopNotifications::DeliverDue(const engine::LocalDateTime& now) {
    const std::vector<ScheduledReminder> due = schedule.TakeDue(now);
    if (due.empty()) return;
    Save();
    for (const ScheduledReminder& r : due)
        Post([shared = delivery, r] {
            std::string error;
            const int id = LibnotifyNotifier::Show(r.notification, IconFolder(), &error);
            if (!id) LogFailure(r, error);
            std::lock_guard held(shared->lock);
            if (id) shared->shown.emplace_back(r.serial, id);
        });
}

int DesktopNotifications::DeliverDueNow(const std::filesystem::path& dataFolder, const engine::LocalDateTime& now) {
    const std::filesystem::path scheduleFile = ReminderSchedule::FileIn(dataFolder);
    ReminderSchedule stored = ReminderSchedule::Load(scheduleFile);
    int count = 0;
    for (const ScheduledReminder& r : stored.TakeDue(now)) {
        std::string error;
        const int id = LibnotifyNotifier::Show(r.notification, IconFolder(), &error);
        if (!id) {
            LogFailure(r, error);
            continue;
        }
        stored.SetShownId(r.serial, id);
        ++count;
    }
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

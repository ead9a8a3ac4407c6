#pragma once
// The desktop's local-notification service: a behaviour that survives scene changes (one per
// run), keeps the schedule in the engine's data folder (in memory when the engine has none), and
// once a second of real time delivers the reminders that are due by the local clock. The desktop
// notification service is called on its own thread, so a slow or missing one never holds up a
// frame. A reminder leaves the schedule only once it was shown: one that could not be shown
// stays due and is tried again half a minute later (its failure logged once a run), until it
// is too late to show (ReminderSchedule::kStaleHours).
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Behaviour.h"
#include "platform/NotificationService.h"
#include "platform/ReminderSchedule.h"

namespace platform {

class DesktopNotifications : public engine::Behaviour, public NotificationService {
public:
    static DesktopNotifications* Live();  // the kept service, or null

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    void SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelAllNotifications() override;
    const ReminderSchedule& Schedule() const { return schedule; }
    void DeliverDue(const engine::LocalDateTime& now);  // hands what is due to the delivery thread

    // `lexorama --deliver-reminders`: shows what is due now from dataFolder's schedule, here and
    // at once, and keeps the schedule (what could not be shown stays due, each logged); the number shown.
    static int DeliverDueNow(const std::filesystem::path& dataFolder, const engine::LocalDateTime& now);
    static std::filesystem::path IconFolder();

    // What shows and withdraws reminders on the desktop: libnotify's, unless a test stands in for
    // the notification service. Both are called on the delivery thread (show also by
    // DeliverDueNow); show gives the desktop's id, or 0 with the reason in *error.
    struct Notifier {
        std::function<int(const Notification& notification, std::string* error)> show;
        std::function<void(int shownId)> close;
    };
    static void UseNotifier(Notifier notifier);  // from the main loop; an empty part is libnotify's

    void Awake() override;      // the first copy loads the schedule and registers; later copies go
    void Update() override;     // delivery once a second; the answers of the delivery thread are kept
    void OnDestroy() override;  // ends the delivery thread

private:
    // Shared with the delivery thread, which keeps it alive: the game never waits for a D-Bus
    // call to end, not even when it quits (the thread is let go and ends after that call).
    struct Answer {
        int serial = 0;
        std::string title;
        int shownId = 0;  // 0: not shown
        std::string error;
    };
    struct Delivery {
        std::mutex lock;
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;
        std::vector<Answer> answers;
        bool stopping = false;
    };
    void Post(std::function<void()> job);
    static void Deliver(const std::shared_ptr<Delivery>& delivery);
    void TakeAnswers();  // shown reminders are delivered; the others are due again after a pause
    bool Resting(int serial) const;  // refused lately: not asked again yet
    void Save();

    std::filesystem::path file;
    ReminderSchedule schedule;
    double nextCheck = 0;
    std::shared_ptr<Delivery> delivery;
    std::set<int> handedOn;  // serials with the delivery thread, not yet answered
    std::map<int, double> retryAt;  // serials the service refused (logged once) and when to ask again
};

}  // namespace platform

#pragma once
// The desktop's scheduled reminders, kept in "reminders.json" in the data folder so that the
// game and `lexorama --deliver-reminders` (run from a user timer) share them.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/NotificationService.h"

namespace platform {

struct ScheduledReminder {
    enum class State { Pending, Delivered, Missed };
    int serial = 0;  // unique within the schedule
    Notification notification;
    std::string channel;
    State state = State::Pending;
    int shownId = 0;  // the desktop's notification id once shown (0: none)
};

class ReminderSchedule {
public:
    static constexpr double kStaleHours = 12;  // a reminder this late is not shown any more

    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder);  // <dataFolder>/reminders.json

    // The schedule in file; empty when there is none, and also (logged) when it is unreadable.
    static ReminderSchedule Load(const std::filesystem::path& file);
    bool Save(const std::filesystem::path& file) const;  // false (logged) if it cannot be written

    void AddChannel(const NotificationChannel& channel);  // replaces one with the same id
    const ScheduledReminder& Add(const Notification& notification, const std::string& channel);
    std::vector<int> Clear();  // every reminder goes; the ids of those shown are returned
    int MarkMissed(const engine::LocalDateTime& now);  // pending reminders stale at now are missed; how many
    // The pending reminders whose time has come by now; they stay pending until shown.
    std::vector<ScheduledReminder> Due(const engine::LocalDateTime& now) const;
    void MarkShown(int serial, int shownId);  // delivered, with the desktop's id for it

    const std::vector<ScheduledReminder>& Reminders() const { return reminders; }
    const std::vector<NotificationChannel>& Channels() const { return channels; }
    static const char* StateName(ScheduledReminder::State state);  // "pending", "delivered", "missed"

private:
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledReminder> reminders;
    int nextSerial = 1;
};

}  // namespace platform

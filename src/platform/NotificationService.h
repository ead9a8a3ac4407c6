#pragma once
// The seam to the platform's local-notification service: channels, scheduled notifications and
// cancelling them all. The live service registers itself; on the desktop it is
// DesktopNotifications, on Android the system's service.
#include <array>
#include <string>

#include "engine/LocalClock.h"

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;  // icon resource names of the application
    std::string largeIcon;
    std::array<float, 4> color{0, 0, 0, 1};  // accent: red, green, blue, alpha in 0..1
    engine::LocalDateTime fireTime;          // local date and time
};

class NotificationService {
public:
    static NotificationService* Instance();  // the live service, or null
    static void Register(NotificationService* service);
    static void Unregister(NotificationService* service);

    virtual ~NotificationService() = default;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    virtual void SendNotification(const Notification& notification, const std::string& channelId) = 0;
    virtual void CancelAllNotifications() = 0;  // scheduled and shown
};

}  // namespace platform

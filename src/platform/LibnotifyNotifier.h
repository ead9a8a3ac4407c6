#pragma once
// Shows and closes desktop notifications through libnotify (the freedesktop.org notification
// service over D-Bus). Calls may wait on D-Bus: use them off the main loop or from a short-lived
// program.
#include <filesystem>
#include <string>

#include "platform/NotificationService.h"

namespace platform {

class LibnotifyNotifier {
public:
    LibnotifyNotifier() = delete;

    // The notification with its large icon (a picture file in iconFolder named after the icon);
    // the desktop's id for it, or 0 with the reason in *error (when given).
    static int Show(const Notification& notification, const std::filesystem::path& iconFolder, std::string* error);
    static void Close(int shownId);  // withdraws a shown notification; an unknown id is ignored
};

}  // namespace platform

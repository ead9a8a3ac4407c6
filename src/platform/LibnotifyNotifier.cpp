#include "platform/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include <mutex>

namespace platform {

namespace {

bool Ready(std::string* error) {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = notify_init("Lexorama"); });
    if (!ready && error) *error = "the desktop notification service cannot be reached";
    return ready;
}

std::string TakeMessage(GError* failure) {
    std::string message = failure ? failure->message : "unknown error";
    if (failure) g_error_free(failure);
    return message;
}

}  // namespace

int LibnotifyNotifier::Show(const Notification& n, const std::filesystem::path& iconFolder, std::string* error) {
    if (!Ready(error)) return 0;
    const std::filesystem::path icon = iconFolder / (n.largeIcon + ".svg");
    NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), icon.c_str());
    notify_notification_set_app_name(shown, "Lexorama");
    notify_notification_set_hint(shown, "desktop-entry", g_variant_new_string("lexorama"));
    GError* failure = nullptr;
    const bool ok = notify_notification_show(shown, &failure);
    gint id = 0;
    if (ok) g_object_get(shown, "id", &id, nullptr);
    g_object_unref(shown);
    if (!ok && error) *error = TakeMessage(failure);
    else if (failure) g_error_free(failure);
    return ok ? id : 0;
}

void LibnotifyNotifier::Close(int shownId) {
    if (shownId <= 0 || !Ready(nullptr)) return;
    NotifyNotification* shown = notify_notification_new("", nullptr, nullptr);
    g_object_set(shown, "id", shownId, nullptr);
    GError* failure = nullptr;
    notify_notification_close(shown, &failure);
    if (failure) g_error_free(failure);
    g_object_unref(shown);
}

}  // namespace platform

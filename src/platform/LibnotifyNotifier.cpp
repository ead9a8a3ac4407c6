/*
 * Shows and closes desktop notifications through libnotify, whose functions are looked up at run
 * time. Ready does the loading and starting once and keeps the outcome; Show and Close both go
 * through it. Show hands back the id the desktop gave, or 0 on failure, and Close needs only that
 * id.
 */
#include "platform/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include <optional>

#include "engine/SharedLibrary.h"

namespace platform {

namespace {

// libnotify's functions (and the GLib ones it brings), loaded with the first notification.
struct Notify {
    // decltype takes only the type from the header, so these functions need not be linked.
    decltype(&notify_init) init;
    decltype(&notify_notification_new) notificationNew;
    decltype(&notify_notification_set_app_name) setAppName;
    decltype(&notify_notification_set_hint) setHint;
    decltype(&notify_notification_show) show;
    decltype(&notify_notification_close) close;
    decltype(&g_variant_new_string) variantNewString;
    decltype(&g_object_get) objectGet;
    decltype(&g_object_set) objectSet;
    decltype(&g_object_unref) objectUnref;
    decltype(&g_error_free) errorFree;
};

// libnotify loaded and started, or null (with the reason in *error, when given).
const Notify* Ready(std::string* error) {
    static engine::SharedLibrary library("libnotify.so.4");
    // Runs once, so a failure is kept too and later calls do not try again. The library is static
    // as well, since the pointers are good only while it is loaded.
    static const std::optional<Notify> notify = []() -> std::optional<Notify> {
        Notify n{};
        if (!(library.Find(n.init, "notify_init") && library.Find(n.notificationNew, "notify_notification_new") &&
              library.Find(n.setAppName, "notify_notification_set_app_name") &&
              library.Find(n.setHint, "notify_notification_set_hint") && library.Find(n.show, "notify_notification_show") &&
              library.Find(n.close, "notify_notification_close") &&
              library.Find(n.variantNewString, "g_variant_new_string") && library.Find(n.objectGet, "g_object_get") &&
              library.Find(n.objectSet, "g_object_set") && library.Find(n.objectUnref, "g_object_unref") &&
              library.Find(n.errorFree, "g_error_free")))
            return std::nullopt;
        if (!n.init("Lexorama")) return std::nullopt;
        return n;
    }();
    // A library that loaded without an error leaves notify_init as the step that failed.
    if (!notify && error)
        *error = library.Loaded() && library.Error().empty() ? "the desktop notification service cannot be reached"
                                                              : library.Error();
    return notify ? &*notify : nullptr;
}

std::string TakeMessage(const Notify& notify, GError* failure) {
    std::string message = failure ? failure->message : "unknown error";
    if (failure) notify.errorFree(failure);
    return message;
}

}  // namespace

int LibnotifyNotifier::Show(const Notification& n, const std::filesystem::path& iconFolder, std::string* error) {
    const Notify* notify = Ready(error);
    if (!notify) return 0;
    const std::filesystem::path icon = iconFolder / (n.largeIcon + ".svg");
    NotifyNotification* shown = notify->notificationNew(n.title.c_str(), n.text.c_str(), icon.c_str());
    notify->setAppName(shown, "Lexorama");
    // The new variant is floating and setHint takes it over, so it is not freed here.
    notify->setHint(shown, "desktop-entry", notify->variantNewString("lexorama"));
    GError* failure = nullptr;
    const bool ok = notify->show(shown, &failure);
    gint id = 0;
    // The id is set by a successful show and must be read before the object is released; the
    // notification itself stays on the desktop.
    if (ok) notify->objectGet(shown, "id", &id, nullptr);
    notify->objectUnref(shown);
    if (!ok && error) *error = TakeMessage(*notify, failure);
    else if (failure) notify->errorFree(failure);
    return ok ? id : 0;
}

void LibnotifyNotifier::Close(int shownId) {
    // A 0 from a failed Show stops here without loading the library.
    const Notify* notify = shownId > 0 ? Ready(nullptr) : nullptr;
    if (!notify) return;
    // A blank object given the old id stands for the shown notification, so the object made in
    // Show need not be kept.
    NotifyNotification* shown = notify->notificationNew("", nullptr, nullptr);
    notify->objectSet(shown, "id", shownId, nullptr);
    GError* failure = nullptr;
    notify->close(shown, &failure);
    if (failure) notify->errorFree(failure);
    notify->objectUnref(shown);
}

}  // namespace platform

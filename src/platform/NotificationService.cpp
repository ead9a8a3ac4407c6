/*
 * Keeps one unowned pointer to the live service; Unregister clears it only if that service is
 * still registered.
 */
#include "platform/NotificationService.h"

namespace platform {

namespace {
NotificationService* live = nullptr;
}

NotificationService* NotificationService::Instance() { return live; }
void NotificationService::Register(NotificationService* service) { live = service; }
void NotificationService::Unregister(NotificationService* service) {
    if (live == service) live = nullptr;
}

}  // namespace platform

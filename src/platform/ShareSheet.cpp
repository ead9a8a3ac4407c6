/*
 * Keeps a plain, non-owning pointer to the sheet registered last; a replaced sheet that
 * unregisters late leaves its successor in place.
 */
#include "platform/ShareSheet.h"

namespace platform {

namespace {
ShareSheet* live = nullptr;
}

ShareSheet* ShareSheet::Instance() { return live; }
void ShareSheet::Register(ShareSheet* sheet) { live = sheet; }
void ShareSheet::Unregister(ShareSheet* sheet) {
    if (live == sheet) live = nullptr;
}

}  // namespace platform

/*
 * Forwards each preference call to whichever store is current at that moment, so a switch through
 * Use takes effect on the next call.
 */
#include "engine/PlayerPrefs.h"

#include <memory>

namespace engine {

namespace {

PrefsStore*& Current() {
    static PrefsStore* current = nullptr;
    return current;
}

PrefsStore& BuiltIn() {
    // Made on first need and kept until the process exits, so the same store answers again after
    // Use(nullptr).
    static const std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    return *store;
}

}  // namespace

void PlayerPrefs::Use(PrefsStore* store) {
    // Only the pointer changes: no values are carried between stores, and the caller keeps
    // ownership.
    Current() = store;
}

PrefsStore& PlayerPrefs::Store() {
    return Current() ? *Current() : BuiltIn();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

}  // namespace engine

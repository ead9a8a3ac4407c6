#pragma once
// The process's current preference store, as game code reaches it. The engine names the store it
// opened; until it does (tests, tools), a built-in memory-only store answers, so no call ever fails.
#include <string>
#include <string_view>

#include "engine/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static void Use(PrefsStore* store);  // store must outlive its use; nullptr returns to the built-in one
    static PrefsStore& Store();          // the current store

    static int GetInt(std::string_view key, int defaultValue = 0);  // the int under key, or defaultValue
    static float GetFloat(std::string_view key,
                          float defaultValue = 0);            // the float under key, or defaultValue
    static std::string GetString(std::string_view key,
                                 std::string_view defaultValue = {});  // the text under key, or defaultValue
    static bool HasKey(std::string_view key);                 // whether key holds a value
    static void SetInt(std::string_view key, int value);      // writes an int under key
    static void SetFloat(std::string_view key, float value);  // writes a float under key
    static void SetString(std::string_view key, std::string_view value);  // writes a text under key
};

}  // namespace engine

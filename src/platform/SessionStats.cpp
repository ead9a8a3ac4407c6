/*
 * Counts runs and how they ended by means of a flag in the file: Begin stores it as true and End
 * as false, so a Read that finds true knows that the run before never got as far as End. Begin
 * also sets the path and the start time that End relies on.
 */
#include "platform/SessionStats.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <system_error>

#include "engine/Debug.h"
#include "engine/Files.h"

namespace platform {

namespace {

// Anything but a whole number from 0 to INT_MAX - 1 counts as 0, for example -3, 2.5 or a string.
// Leaving out INT_MAX gives the caller room to add one without overflow.
int Count(const nlohmann::json& stored, const char* key) {
    const auto found = stored.find(key);
    return found != stored.end() && found->is_number_integer() && *found >= 0 && *found < INT_MAX ? found->get<int>()
                                                                                                  : 0;
}

}  // namespace

SessionStats& SessionStats::DefaultInstance() {
    static SessionStats stats;
    return stats;
}

void SessionStats::Begin(const std::filesystem::path& folder) {
    if (open) return;
    file = folder / "sessions.json";
    Read();
    ++figures.sessions;
    // Set before Write, which stores this member as the mark of a run in progress.
    open = true;
    // The steady clock does not jump when the system time is changed, so the length of the run
    // cannot turn negative.
    began = std::chrono::steady_clock::now();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Write();
}

void SessionStats::End() {
    if (!open) return;
    open = false;
    ++figures.cleanExits;
    figures.secondsRun += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    Write();
}

void SessionStats::Read() {
    figures = {};
    const auto text = engine::Files::ReadAllText(file);
    if (!text) return;
    // With exceptions off, malformed text gives a discarded value, which is no object either, so
    // one test covers both cases.
    const nlohmann::json stored = nlohmann::json::parse(*text, nullptr, false);
    if (!stored.is_object()) {
        engine::Debug::Log("Analytics: " + file.string() + " is unreadable; the session figures start again");
        return;
    }
    figures.sessions = Count(stored, "sessions");
    figures.cleanExits = Count(stored, "cleanExits");
    figures.uncleanExits = Count(stored, "uncleanExits");
    const auto seconds = stored.find("secondsRun");
    if (seconds != stored.end() && seconds->is_number() && *seconds >= 0) figures.secondsRun = *seconds;
    const auto wasOpen = stored.find("open");
    // The bound keeps the count at INT_MAX - 1 at most, the largest value that Count accepts on
    // the next read.
    if (wasOpen != stored.end() && *wasOpen == true && figures.uncleanExits < INT_MAX - 1) ++figures.uncleanExits;
    if (figures.sessions == INT_MAX) figures.sessions = 0;
}

void SessionStats::Write() const {
    const nlohmann::json stored{{"sessions", figures.sessions},
                                {"cleanExits", figures.cleanExits},
                                {"uncleanExits", figures.uncleanExits},
                                {"secondsRun", figures.secondsRun},
                                {"open", open}};
    std::string error;
    if (!engine::Files::WriteAllText(file, stored.dump(), &error))
        engine::Debug::Log("Analytics: the session figures are not kept (" + error + ")");
}

}  // namespace platform

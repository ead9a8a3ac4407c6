/*
 * Holds notification channels and reminders in memory and converts them to and from JSON. Load
 * builds a schedule from the file; every change after that stays in memory until Save writes it
 * back. A reminder starts pending and leaves that state through MarkMissed or MarkShown. Due does
 * not filter out stale reminders itself, so a caller that wants them left out runs MarkMissed with
 * the same time first.
 */
#include "platform/ReminderSchedule.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Files.h"

namespace platform {

namespace {

using nlohmann::json;
using State = ScheduledReminder::State;

constexpr State kStates[] = {State::Pending, State::Delivered, State::Missed};
// 12 hours make 43200 seconds. MarkMissed compares with a strict greater-than, so a reminder
// exactly 43200 seconds late is still pending and one at 43201 is missed.
constexpr auto kStaleSeconds = static_cast<std::int64_t>(ReminderSchedule::kStaleHours * 3600);

// Negative while the fire time lies ahead, zero at the moment itself, positive afterwards.
std::int64_t SecondsLate(const ScheduledReminder& r, const engine::LocalDateTime& now) {
    return engine::LocalClock::SecondsBetween(r.notification.fireTime, now);
}

json ToJson(const ScheduledReminder& r) {
    const Notification& n = r.notification;
    return {{"serial", r.serial},       {"title", n.title},         {"text", n.text},
            {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"color", n.color},
            {"fireTime", engine::LocalClock::Format(n.fireTime)},  {"channel", r.channel},
            {"state", ReminderSchedule::StateName(r.state)},       {"shownId", r.shownId}};
}

// An entry that is no object, or whose fire time does not parse, is dropped alone. A field present
// with the wrong JSON type makes value() throw instead, which ends in Load's handler and discards
// the whole schedule.
std::optional<ScheduledReminder> FromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    ScheduledReminder r;
    const auto time = engine::LocalClock::Parse(j.value("fireTime", ""));
    if (!time) return std::nullopt;
    r.serial = j.value("serial", 0);
    r.notification = {.title = j.value("title", ""), .text = j.value("text", ""), .smallIcon = j.value("smallIcon", ""),
                      .largeIcon = j.value("largeIcon", ""), .fireTime = *time};
    // The colour is taken only as an array of exactly four; an element that is not a number leaves
    // that component at its default.
    if (j.contains("color") && j["color"].is_array() && j["color"].size() == 4)
        for (std::size_t i = 0; i < 4; ++i)
            if (j["color"][i].is_number()) r.notification.color[i] = j["color"][i];
    r.channel = j.value("channel", "");
    const std::string state = j.value("state", "pending");
    // A state name that matches none of the three leaves the reminder pending.
    for (State s : kStates)
        if (state == ReminderSchedule::StateName(s)) r.state = s;
    r.shownId = j.value("shownId", 0);
    return r;
}

}  // namespace

const char* ReminderSchedule::StateName(State state) {
    switch (state) {
        case State::Pending: return "pending";
        case State::Delivered: return "delivered";
        case State::Missed: return "missed";
    }
    return "pending";
}

std::filesystem::path ReminderSchedule::FileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "reminders.json";
}

ReminderSchedule ReminderSchedule::Load(const std::filesystem::path& file) {
    ReminderSchedule schedule;
    const auto text = engine::Files::ReadAllText(file);
    if (!text) return schedule;
    try {
        const json stored = json::parse(*text);
        // A missing "channels" or "reminders" key, or a channel without an id, throws here and
        // counts as an unreadable file.
        for (const json& c : stored.at("channels"))
            schedule.channels.push_back({c.at("id"), c.value("name", ""), c.value("description", ""),
                                         c.value("importance", 3)});
        for (const json& r : stored.at("reminders"))
            if (auto reminder = FromJson(r)) schedule.reminders.push_back(*reminder);
    } catch (const json::exception& e) {
        engine::Debug::Log("Reminders: " + file.string() + " is unreadable (" + e.what() + "); starting afresh");
        // Returns a new schedule because the local one may already hold some of the channels or
        // reminders.
        return {};
    }
    // The next serial is not stored but derived: with serials 3 and 7 loaded it becomes 8, and
    // with no reminders it stays 1.
    for (const ScheduledReminder& r : schedule.reminders) schedule.nextSerial = std::max(schedule.nextSerial, r.serial + 1);
    return schedule;
}

bool ReminderSchedule::Save(const std::filesystem::path& file) const {
    json stored{{"channels", json::array()}, {"reminders", json::array()}};
    for (const NotificationChannel& c : channels)
        stored["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    for (const ScheduledReminder& r : reminders) stored["reminders"].push_back(ToJson(r));
    std::string error;
    std::error_code ec;
    // The error code only keeps this call from throwing; a folder that could not be made shows up
    // as a failed write below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // With the replace handler, invalid UTF-8 in a title or text is written as a replacement
    // character; the default handler would throw.
    if (engine::Files::WriteAllText(file, stored.dump(2, ' ', false, json::error_handler_t::replace), &error)) return true;
    engine::Debug::Log("Reminders: the schedule is not kept: " + error);
    return false;
}

void ReminderSchedule::AddChannel(const NotificationChannel& channel) {
    std::erase_if(channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels.push_back(channel);
}

// The returned reference points into the vector, so it holds only until reminders are next added
// or cleared.
const ScheduledReminder& ReminderSchedule::Add(const Notification& notification, const std::string& channel) {
    reminders.push_back({.serial = nextSerial++, .notification = notification, .channel = channel});
    return reminders.back();
}

// The ids are collected before the list is emptied, as they are lost with it. Serials keep
// counting on in this object.
std::vector<int> ReminderSchedule::Clear() {
    std::vector<int> shown;
    for (const ScheduledReminder& r : reminders)
        if (r.shownId > 0) shown.push_back(r.shownId);
    reminders.clear();
    return shown;
}

int ReminderSchedule::MarkMissed(const engine::LocalDateTime& now) {
    int missed = 0;
    for (ScheduledReminder& r : reminders)
        if (r.state == State::Pending && SecondsLate(r, now) > kStaleSeconds) {
            r.state = State::Missed;
            ++missed;
        }
    return missed;
}

// Returns copies, so a caller can call MarkShown by serial while looping over the result.
std::vector<ScheduledReminder> ReminderSchedule::Due(const engine::LocalDateTime& now) const {
    std::vector<ScheduledReminder> due;
    for (const ScheduledReminder& r : reminders)
        if (r.state == State::Pending && SecondsLate(r, now) >= 0)
            due.push_back(r);
    return due;
}

// An unknown serial changes nothing.
void ReminderSchedule::MarkShown(int serial, int shownId) {
    for (ScheduledReminder& r : reminders)
        if (r.serial == serial) {
            r.state = State::Delivered;
            r.shownId = shownId;
        }
}

}  // namespace platform

/*
 * Builds the two weekday lists by walking the current month day by day, then turns the entries
 * later than today into notifications whose delay is the difference of the two day numbers. That
 * subtraction holds only within one month, so OnEnable checks the lists against the present date
 * before it uses them. The platform service is looked up afresh for each call; without one,
 * registering, cancelling and scheduling do nothing.
 */
#include "services/NotificationExample.h"

#include <chrono>

#include "platform/NotificationService.h"

namespace services {

namespace {

constexpr int kSaturday = 6;
constexpr int kSunday = 0;

// The days of today's month with the given weekday, each at midnight.
std::vector<engine::LocalDateTime> DaysOfMonth(int weekday) {
    const engine::LocalDateTime today = engine::LocalClock::Now();
    // Dividing by "last" lets the calendar find the month's length, leap years included: February
    // 2024 gives 29.
    const std::chrono::year_month_day_last last{std::chrono::year{today.year} / std::chrono::month(today.month) /
                                                std::chrono::last};
    const int daysInMonth = static_cast<int>(unsigned(last.day()));
    std::vector<engine::LocalDateTime> found;
    for (int day = 1; day <= daysInMonth; ++day) {
        // Only year, month and day are set here, so the weekday is taken from the date that Parse
        // returns. A day that does not parse is left out of the list.
        const auto date = engine::LocalClock::Parse(
            engine::LocalClock::Format({.year = today.year, .month = today.month, .day = day}));
        if (date && date->dayOfWeek == weekday) found.push_back(*date);
    }
    return found;
}

}  // namespace

void NotificationExample::Awake() {
    Creat_Channel();
    Saturdays = GetSaturdays();
    Sundays = GetSundays();
}

void NotificationExample::OnEnable() {
    CancelAll();
    // Lists kept from an earlier month would put this month's reminders on the wrong days.
    const engine::LocalDateTime now = engine::LocalClock::Now();
    // The first Saturday speaks for both lists, because they are made together here and in Awake.
    // The year is compared too, or a list from the same month a year earlier would pass as
    // current.
    if (!Saturdays.empty() && (Saturdays.front().month != now.month || Saturdays.front().year != now.year)) {
        Saturdays = GetSaturdays();
        Sundays = GetSundays();
    }
    SatTitle = "Are you getting bored?";
    SatMessage = "Lets learn some new words!";
    SunTitle = "Lexorama";
    SunMessage = "Energize your mind before getting to work!";
    const int today = now.day;
    // The comparison is strict, so a reminder for today itself is not scheduled. On the 10th, a
    // Saturday on the 14th is scheduled 4 days ahead.
    for (const engine::LocalDateTime& saturday : Saturdays)
        if (today < saturday.day) ScheduleCustom(saturday.day - today, SatMessage, SatTitle);
    for (const engine::LocalDateTime& sunday : Sundays)
        if (today < sunday.day) ScheduleCustom(sunday.day - today, SunMessage, SunTitle);
}

void NotificationExample::Creat_Channel() {
    if (platform::NotificationService* service = platform::NotificationService::Instance())
        service->RegisterNotificationChannel(
            {.id = kChannelId, .name = "Default Channel", .description = "Generic notifications", .importance = 3});
}

std::vector<engine::LocalDateTime> NotificationExample::GetSaturdays() const { return DaysOfMonth(kSaturday); }
std::vector<engine::LocalDateTime> NotificationExample::GetSundays() const { return DaysOfMonth(kSunday); }

void NotificationExample::ScheduleCustom(int days, const std::string& message, const std::string& t) {
    platform::NotificationService* service = platform::NotificationService::Instance();
    if (!service) return;
    // The day count is widened to 64 bits before the multiplication, so the product is not
    // computed in int. 4 days give 345600 seconds.
    const engine::LocalDateTime fireTime =
        engine::LocalClock::AddSeconds(engine::LocalClock::Now(), static_cast<std::int64_t>(days) * 86400);
    service->SendNotification({.title = t,
                               .text = message,
                               .smallIcon = "small_icon",
                               .largeIcon = "large_icon",
                               .color = {0, 0.67f, 1, 1},
                               .fireTime = fireTime},
                              kChannelId);
}

void NotificationExample::CancelAll() {
    if (platform::NotificationService* service = platform::NotificationService::Instance())
        service->CancelAllNotifications();
}

}  // namespace services

/*
 * Answers the local time either from the system or from a fixed moment plus the engine's real time
 * elapsed since. Calendar work goes through ToSeconds and FromSeconds, which turn a LocalDateTime
 * into a plain count of seconds and back, so shifting and comparing times is integer arithmetic.
 * The fixed clock is one optional shared by the whole class; while it is empty, Now reads the
 * system.
 */
#include "engine/LocalClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/Time.h"

namespace engine {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Local times as seconds from 1970-01-01T00:00:00 on the local calendar (no zone, no daylight saving).
constexpr std::int64_t kSecondsPerDay = 86400;

struct FixedClock {
    double seconds;  // the local time when the engine's real clock read `anchor`
    double anchor;
};
std::optional<FixedClock> fixedClock;

// Reads the date and time fields but not dayOfWeek or dayOfYear. 1970-01-02T01:00:00 gives 86400 +
// 3600 = 90000.
std::int64_t ToSeconds(const LocalDateTime& at) {
    const sys_days date{std::chrono::year{at.year} / at.month / at.day};
    return std::int64_t{date.time_since_epoch().count()} * kSecondsPerDay + at.hour * 3600 + at.minute * 60 +
           at.second;
}

LocalDateTime FromSeconds(std::int64_t seconds) {
    const std::chrono::sys_seconds moment{std::chrono::seconds{seconds}};
    // floor rounds towards the past, so -1 becomes 1969-12-31 at 23:59:59 and the time of day is
    // never negative.
    const sys_days date = std::chrono::floor<days>(moment);
    const std::chrono::hh_mm_ss ofDay{moment - date};
    const std::chrono::year_month_day ymd{date};
    // The day of the year is counted from here plus one: 1 February is 31 days on, so it is day
    // 32.
    const sys_days newYear{ymd.year() / 1 / 1};
    return {.year = int(ymd.year()),
            .month = int(unsigned(ymd.month())),
            .day = int(unsigned(ymd.day())),
            .hour = int(ofDay.hours().count()),
            .minute = int(ofDay.minutes().count()),
            .second = int(ofDay.seconds().count()),
            .dayOfWeek = int(std::chrono::weekday{date}.c_encoding()),
            .dayOfYear = int((date - newYear).count() + 1)};
}

LocalDateTime SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900, and months and days of the year from 0, hence the offsets.
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .dayOfWeek = local.tm_wday,
            .dayOfYear = local.tm_yday + 1};
}

// The real clock restarts with each engine; a fixed clock kept from an earlier engine then
// starts again from its fixed moment instead of going backwards.
double RealElapsed(FixedClock& clock) {
    const double real = Time::RealSinceStart();
    // An anchor of 50 against a new reading of 2 moves down to 2, giving 0 elapsed; later calls
    // count on from there.
    if (real < clock.anchor) clock.anchor = real;
    return real - clock.anchor;
}

}  // namespace

LocalDateTime LocalClock::Now() {
    if (!fixedClock) return SystemNow();
    const double elapsed = RealElapsed(*fixedClock);
    // The fraction is dropped only from the answer and stays in the clock, so two advances of 0.5
    // add up to a full second.
    return FromSeconds(static_cast<std::int64_t>(std::floor(fixedClock->seconds + elapsed)));
}

void LocalClock::SetFixed(const LocalDateTime& at) {
    fixedClock = FixedClock{.seconds = double(ToSeconds(at)), .anchor = Time::RealSinceStart()};
}

void LocalClock::Advance(double seconds) {
    if (!fixedClock) SetFixed(SystemNow());
    fixedClock->seconds += seconds;
}

void LocalClock::UseSystem() {
    fixedClock.reset();
}

bool LocalClock::IsFixed() {
    return fixedClock.has_value();
}

std::int64_t LocalClock::SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return ToSeconds(to) - ToSeconds(from);
}

LocalDateTime LocalClock::AddSeconds(const LocalDateTime& at, std::int64_t seconds) {
    return FromSeconds(ToSeconds(at) + seconds);
}

std::optional<LocalDateTime> LocalClock::Parse(std::string_view text) {
    static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kPattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the pattern accepts one digit and any other character must match itself, which
        // lets number() convert without checks of its own.
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return std::nullopt;
    }
    const auto number = [text](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    LocalDateTime at{.year = number(0, 4),
                     .month = number(5, 2),
                     .day = number(8, 2),
                     .hour = number(11, 2),
                     .minute = number(14, 2),
                     .second = number(17, 2)};
    const std::chrono::year_month_day date{std::chrono::year{at.year} / at.month / at.day};
    // The date is checked before ToSeconds because the conversion would carry a surplus day over:
    // 2023-02-29 would turn into 1 March instead of being refused.
    if (at.year < 1 || !date.ok() || at.hour > 23 || at.minute > 59 || at.second > 59) return std::nullopt;
    return FromSeconds(ToSeconds(at));  // fills in the day of the week and of the year
}

std::string LocalClock::Format(const LocalDateTime& at) {
    // A four-digit year takes 20 bytes with the terminator; snprintf would cut off text too long
    // for the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", at.year, at.month, at.day, at.hour,
                  at.minute, at.second);
    return text;
}

}  // namespace engine

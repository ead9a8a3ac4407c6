#pragma once
// The local date and time, as game code reads it. Normally the system's; tests and the driver
// fix it to a moment, after which it runs on with the engine's real time (so waits and timers
// behave) and can be moved forward by hand.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int dayOfWeek = 6;  // 0 Sunday .. 6 Saturday
    int dayOfYear = 1;  // 1..366

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class LocalClock {
public:
    LocalClock() = delete;

    static LocalDateTime Now();                     // the system's local time, or the fixed clock
    static void SetFixed(const LocalDateTime& at);  // from now on the clock starts from at
    static void Advance(double seconds);            // moves the clock on (fixing it first if needed)
    static void UseSystem();                        // back to the system's local time
    static bool IsFixed();

    // Calendar arithmetic on local times, with no time zone involved.
    static LocalDateTime AddSeconds(const LocalDateTime& at, std::int64_t seconds);
    static std::int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);  // negative if to is earlier
    static std::optional<LocalDateTime> Parse(
        std::string_view text);                          // "YYYY-MM-DDTHH:MM:SS"; nullopt if not a real date
    static std::string Format(const LocalDateTime& at);  // "YYYY-MM-DDTHH:MM:SS"
};

}  // namespace engine

#pragma once
// Weekend reminders: when created it registers the channel "channel_id" and lists the month's
// Saturdays and Sundays; each time it is enabled it withdraws every earlier reminder and
// schedules one for each weekend day still ahead this month, at the present time of day.
// The date lists are made anew when it is enabled in a later month than they were made in.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/LocalClock.h"

namespace services {

class NotificationExample : public engine::Behaviour {
public:
    static constexpr const char* kChannelId = "channel_id";

    std::string SatTitle, SatMessage, SunTitle, SunMessage;
    std::vector<engine::LocalDateTime> Saturdays;  // this month's, at midnight, ascending
    std::vector<engine::LocalDateTime> Sundays;

    void Awake() override;     // the channel and the date lists
    void OnEnable() override;  // the month's remaining weekend reminders, afresh

    void Creat_Channel();
    std::vector<engine::LocalDateTime> GetSaturdays() const;
    std::vector<engine::LocalDateTime> GetSundays() const;
    void ScheduleCustom(int days, const std::string& message, const std::string& t);
    void CancelAll();
};

}  // namespace services

#pragma once
// A working stand-in for the desktop's notification service, installed for its lifetime: it
// shows reminders (keeping their titles, giving each a new id; withdrawing them leaves nothing
// to see) and refuses the first `refusals` reminders it is asked to show (all of them with kAlways), as a
// service that is away or declines would. Called from the delivery thread.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DesktopNotifications.h"

class TestNotifier {
public:
    static constexpr int kAlways = -1;

    explicit TestNotifier(int refusals = 0) : state(std::make_shared<State>()) {
        state->refusals = refusals;
        platform::DesktopNotifications::UseNotifier(
            {.show = [state = state](const platform::Notification& n, std::string* error) {
                 return state->Show(n, error);
             },
             .close = [](int) {}});
    }
    ~TestNotifier() { platform::DesktopNotifications::UseNotifier({}); }
    TestNotifier(const TestNotifier&) = delete;
    TestNotifier& operator=(const TestNotifier&) = delete;

    void SetRefusals(int refusals) {
        std::lock_guard held(state->lock);
        state->refusals = refusals;
    }
    int Attempts() const {
        std::lock_guard held(state->lock);
        return state->attempts;
    }
    std::vector<std::string> Shown() const {  // titles, in the order shown
        std::lock_guard held(state->lock);
        return state->shown;
    }

private:
    struct State {
        std::mutex lock;
        int refusals = 0;
        int attempts = 0;
        std::vector<std::string> shown;

        int Show(const platform::Notification& n, std::string* error) {
            std::lock_guard held(lock);
            ++attempts;
            if (refusals != 0) {
                if (refusals > 0) --refusals;
                if (error) *error = "the notification service declined";
                return 0;
            }
            shown.push_back(n.title);
            return 100 + static_cast<int>(shown.size());
        }
    };
    std::shared_ptr<State> state;
};

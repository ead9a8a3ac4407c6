#pragma once
// Asks the player once whether usage data may go to the analytics collector: only when a
// collector is named (otherwise nothing would be sent), and only until the player has answered.
// The answer is the stored consent key (1 send, 0 not) and takes effect at once.
#include "engine/Behaviour.h"

namespace engine {
class Animator;
}

namespace services {

class AnalyticsConsentPrompt : public engine::Behaviour {
public:
    AnalyticsConsentPrompt();  // binds "Agree" and "Decline"

    engine::Animator* dialogue = nullptr;  // "Open" and "Close" triggers

    void Start() override;  // opens the question when it is due
    void Agree();
    void Decline();
    static bool IsDue();    // a collector is named and the player has not answered

private:
    void Answer(bool consent);

    bool answered = false;  // the question takes one answer: a back press while it closes changes nothing
};

}  // namespace services

#pragma once
// A start object of an outside service whose answer comes later: from its first frame it
// outlives the scene it was made in, so an answer that comes after that scene has gone (the
// splash moving on to the menu) is still acted on, in whatever scene is showing then.
#include <chrono>
#include <future>

#include "engine/Behaviour.h"

namespace services {

class ServiceStart : public engine::Behaviour {
public:
    void Start() final;  // keeps this object across scene changes, then asks the service

protected:
    virtual void Ask() = 0;  // starts the asynchronous call whose answer Update looks for

    // Whether the answer has come (false for none asked, or one already taken).
    template <class Answer>
    static bool Answered(const Answer& answer) {
        return answer.valid() && answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
};

}  // namespace services

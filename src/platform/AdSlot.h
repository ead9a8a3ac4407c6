#pragma once
// One advert being loaded, the way a network answers a request: after the load time it is either
// filled (an advert of the catalogue) or not, and a request that did not fill is tried again later.

namespace platform {

struct AdSlot {
    enum class State { Idle, Loading, Loaded, NoFill };
    State state = State::Idle;  // Idle: asks at the next step
    double answerAt = 0;        // real seconds: when Loading answers, when NoFill asks again
    int advert = -1;            // the catalogue entry while Loaded

    bool IsLoaded() const { return state == State::Loaded; }
};

}  // namespace platform

#pragma once
// The engine's clock. Game code takes all time from here, never from the wall clock,
// so a headless run is deterministic.
#include <cstdint>

namespace engine {

struct TimeState {
    double sinceStart = 0;       // scaled seconds since the first frame
    double realSinceStart = 0;   // seconds since the first frame, unaffected by the time scale
    float deltaTime = 1.0f / 60; // scaled duration of this frame
    float realDeltaTime = 1.0f / 60;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFrame = false;        // between the start and the end of a step
};

class Time {
public:
    static float DeltaTime();           // scaled frame time
    static float RealDeltaTime();       // unscaled frame time
    static double SinceStart();         // scaled time since start
    static double RealSinceStart();     // real time since start
    static std::int64_t FrameCount();   // frames begun since start, from 0
    static float TimeScale();
    static void SetTimeScale(float scale);  // 0 pauses scaled time; real time goes on
    static TimeState& State();          // the running engine's clock (a default one without engine)
};

}  // namespace engine

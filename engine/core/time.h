// Frame time. Game time is real time scaled by `timeScale`; physics runs on a fixed step of
// game time taken from an accumulator ("fix your timestep"), so results do not depend on the
// frame rate.
#pragma once

namespace eng {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 0.1f;  // one long hitch never runs more steps than this

    float deltaTime = 0;          // game seconds this frame (fixed step inside physics events)
    float unscaledDeltaTime = 0;  // real seconds this frame
    double time = 0;              // game seconds since start
    double unscaledTime = 0;      // real seconds since start (frame-stamped)
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    float fixedDeltaTime = kFixedDeltaTime;
    long long frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

}  // namespace eng

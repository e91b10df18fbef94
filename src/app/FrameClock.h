// The window's frame timing. Each frame's step is the time measured since the previous frame,
// capped so that a stall (a dragged window, a slow start) is no leap in game time, while the
// real-time clock reads the monotonic clock since the program started, stalls included (ad
// pacing, the ad countdown and the leaderboard's spacing count real seconds). While a script or
// a screenshot runs every frame is exactly 1/60 s for both, so those runs repeat.
#pragma once

#include <chrono>
#include <optional>

#include "engine/GameTime.h"

namespace app {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float kFrameSeconds = engine::kFrameSeconds;
    static constexpr float kLongestStep = 0.1f;

    struct Tick {
        float step;                          // what game time is scaled from
        std::optional<double> clockReading;  // seconds since the program started; none: fixed
    };

    FrameClock(Clock::time_point programStart, Clock::time_point firstFrame)
        : programStart_(programStart), last_(firstFrame) {}

    // The timing of the frame that starts now; `fixedStep` while a script or screenshot runs.
    Tick Next(Clock::time_point frameStart, bool fixedStep);

private:
    Clock::time_point programStart_;
    Clock::time_point last_;
};

}  // namespace app

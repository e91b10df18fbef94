/*
 * Measures the time between successive calls of Next and clamps it to a usable game step.
 */
#include "app/FrameClock.h"

#include <algorithm>

namespace app {

FrameClock::Tick FrameClock::Next(Clock::time_point frameStart, bool fixedStep) {
    const float measured = std::chrono::duration<float>(frameStart - last_).count();
    // Updated in fixed-step frames too, so the first measured frame after a script covers one
    // frame, not the script's whole run.
    last_ = frameStart;
    if (fixedStep) return {kFrameSeconds, std::nullopt};
    return {std::clamp(measured, 0.0f, kLongestStep),
            std::chrono::duration<double>(frameStart - programStart_).count()};
}

}  // namespace app

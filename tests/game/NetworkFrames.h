// Test helper: runs frames of a runtime while a loopback exchange is under way, sleeping a little
// between frames so the other side can answer. Every loop is bounded.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Runtime.h"

namespace testing_support {

// Steps frames of `realStep` real seconds until `done` holds (checked before each frame), at most
// `maxFrames` of them. Returns whether `done` held.
inline bool StepUntil(engine::Runtime& runtime, const std::function<bool()>& done,
                      float realStep = 1.0f / 60.0f, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        runtime.Step(realStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// Steps frames until the runtime's HTTP client has nothing in flight.
inline bool StepUntilIdle(engine::Runtime& runtime, float realStep = 1.0f / 60.0f) {
    return StepUntil(
        runtime, [&] { return runtime.http().active() == 0; }, realStep);
}

// Steps whole frames until at least `seconds` of real time have passed in the runtime.
inline void AdvanceRealTime(engine::Runtime& runtime, double seconds, float realStep = 1.0f) {
    const double until = runtime.time().realTimeSinceStartup() + seconds;
    for (int i = 0; i < 100000 && runtime.time().realTimeSinceStartup() < until; ++i)
        runtime.Step(realStep);
}

}  // namespace testing_support

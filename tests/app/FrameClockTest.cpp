// The window's frame timing: capped steps for game time, the monotonic clock for real time.
#include <gtest/gtest.h>

#include "app/FrameClock.h"
#include "engine/Runtime.h"

namespace {

using app::FrameClock;
using namespace std::chrono_literals;

// Regression: the real-time clock was the sum of the capped steps and fell behind after a stall.
TEST(FrameClock, AStallCapsTheStepWhileTheRealClockKeepsUp) {
    const FrameClock::Clock::time_point start{};
    FrameClock clock(start, start + 400ms);  // the window opened 0.4 s after the program started
    engine::Runtime runtime;
    runtime.time().SetTimeScale(1.8f);
    const auto frame = [&](std::chrono::milliseconds at) {
        const FrameClock::Tick tick = clock.Next(start + at, false);
        EXPECT_TRUE(tick.clockReading.has_value());
        runtime.Step(tick.step, tick.clockReading.value_or(0));
        return tick;
    };
    EXPECT_NEAR(frame(416ms).step, 0.016f, 1e-5);
    EXPECT_NEAR(runtime.time().realTimeSinceStartup(), 0.416, 1e-6);
    const double gameBefore = runtime.time().gameTime();

    EXPECT_NEAR(frame(3416ms).step, FrameClock::kLongestStep, 1e-6);  // a three-second stall
    EXPECT_NEAR(runtime.time().realTimeSinceStartup(), 3.416, 1e-6);
    EXPECT_NEAR(runtime.time().gameTime() - gameBefore, 0.18, 1e-5) << "game time takes the cap";
}

TEST(FrameClock, ScriptedFramesAreExactlyOneSixtiethForBothClocks) {
    const FrameClock::Clock::time_point start{};
    FrameClock clock(start, start);
    engine::Runtime runtime;
    for (int i = 1; i <= 60; ++i) {
        const FrameClock::Tick tick = clock.Next(start + i * 250ms, true);  // a slow machine
        EXPECT_FLOAT_EQ(tick.step, FrameClock::kFrameSeconds);
        EXPECT_FALSE(tick.clockReading.has_value());
        runtime.Step(tick.step);
    }
    EXPECT_NEAR(runtime.time().realTimeSinceStartup(), 1.0, 1e-4) << "repeatable, not 15 s";
}

}  // namespace

// The frame loop's pacing: a present that waited for the display sets the pace; a frame that
// presented nothing, or whose present came back at once, waits for the next refresh instead.
#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

using app::FramePacer;
using namespace std::chrono_literals;
using Time = FramePacer::Clock::time_point;

TEST(FramePacer, WaitsForTheNextRefreshUnlessThePresentDid) {
    struct Case {
        const char* what;
        bool presented, presentWaits;
        std::chrono::microseconds took;
        bool sleeps;
    };
    const Case cases[] = {
        {"a present that waited for the display", true, true, 15000us, false},
        {"nothing drawn, so nothing waited", false, true, 1000us, true},
        {"a renderer that claims vsync and comes back at once", true, true, 900us, true},
        {"a renderer without vsync", true, false, 15000us, true},
    };
    for (const Case& c : cases) {
        FramePacer pacer(60);
        const Time start{1s};
        const auto delay = pacer.Delay(start, start + c.took, c.presented, c.presentWaits);
        if (c.sleeps) {
            EXPECT_EQ(delay, pacer.period() - c.took) << c.what;
        } else {
            EXPECT_EQ(delay, FramePacer::Clock::duration::zero()) << c.what;
        }
    }
}

// Idle frames keep the display's cadence (60 a second), not 60 a second plus the work of each.
TEST(FramePacer, IdleFramesKeepTheRefreshCadenceAndAStallDoesNotMakeABurst) {
    FramePacer pacer(60);
    Time now{1s};
    for (int i = 0; i < 60; ++i) {
        const Time start = now;
        now += 2ms;  // the frame's work
        now += pacer.Delay(start, now, false, true);
    }
    EXPECT_EQ(now - Time{1s}, pacer.period() * 60);
    // A stall of half a second: the next frame runs at once, and the one after a period later.
    const Time late = now + 500ms;
    EXPECT_EQ(pacer.Delay(late, late, false, true), FramePacer::Clock::duration::zero());
    EXPECT_EQ(pacer.Delay(late, late, false, true), pacer.period());
}

}  // namespace

// Keeps the window's frame loop to the display's rate. A present synchronised to the display
// waits for it by itself; a frame that presented nothing (nothing on screen changed), or whose
// present came back at once (a renderer that claims vsync and does not wait, or none), sleeps
// until the next refresh instead, so the loop never spins.
#pragma once

#include <chrono>

namespace app {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int refreshesPerSecond);

    // After a frame that started at `frameStart`: `presented` says whether it presented, and
    // `presentWaits` whether the renderer says its presents wait for the display.
    void Wait(Clock::time_point frameStart, bool presented, bool presentWaits);
    // How long until the next frame should start, measured from `now` (zero: at once).
    Clock::duration Delay(Clock::time_point frameStart, Clock::time_point now, bool presented,
                          bool presentWaits);

    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    Clock::time_point next_{};  // when the next frame is due, on the display's cadence
};

}  // namespace app

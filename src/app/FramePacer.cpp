#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace app {

FramePacer::FramePacer(int refreshesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::clamp(refreshesPerSecond, 24, 480)))) {}

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point frameStart, Clock::time_point now,
                                              bool presented, bool presentWaits) {
    // A present that waited took a good part of a refresh: the display sets the pace.
    if (presented && presentWaits && now - frameStart >= period_ / 2) {
        next_ = now + period_;
        return Clock::duration::zero();
    }
    // Otherwise keep the cadence of the refreshes: one period after the last, unless the loop
    // fell behind by more than a frame (a stall), when it starts over from now.
    next_ = next_ == Clock::time_point{} ? frameStart + period_ : next_;
    if (next_ < now - period_) next_ = now;
    const Clock::duration delay = std::max(Clock::duration::zero(), next_ - now);
    next_ += period_;
    return delay;
}

void FramePacer::Wait(Clock::time_point frameStart, bool presented, bool presentWaits) {
    const Clock::duration delay = Delay(frameStart, Clock::now(), presented, presentWaits);
    if (delay > Clock::duration::zero()) std::this_thread::sleep_for(delay);
}

}  // namespace app

// The primary pointer (first touch, or the left mouse button), normalised once per frame.
// The front end or the automation script feeds the raw state; the frame derives the edges.
#pragma once

#include "engine/Vec3.h"

namespace engine {

class Pointer {
public:
    // Raw state for the coming frame: whether the pointer is down, and where (screen pixels,
    // origin top-left). A press and a release within one frame are both kept.
    void Feed(bool down, Vec2 screenPosition);

    bool pressedThisFrame() const { return pressed_; }
    bool held() const { return held_; }
    bool releasedThisFrame() const { return released_; }
    Vec2 position() const { return position_; }

    // Runtime only: step 1 of the frame.
    void BeginFrame();

private:
    bool rawDown_ = false;
    bool sawPress_ = false;
    bool sawRelease_ = false;
    Vec2 rawPosition_{};
    bool pressed_ = false, held_ = false, released_ = false;
    Vec2 position_{};
};

}  // namespace engine

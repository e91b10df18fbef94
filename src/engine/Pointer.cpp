/*
 * Collects raw edges between frames and publishes them as one snapshot; held_ follows the last
 * sample, so a quick tap reads pressed and released but not held.
 */
#include "engine/Pointer.h"

namespace engine {

void Pointer::Feed(bool down, Vec2 screenPosition) {
    if (down && !rawDown_) sawPress_ = true;
    if (!down && rawDown_) sawRelease_ = true;
    rawDown_ = down;
    rawPosition_ = screenPosition;
}

void Pointer::BeginFrame() {
    pressed_ = sawPress_;
    released_ = sawRelease_;
    held_ = rawDown_;
    position_ = rawPosition_;
    sawPress_ = sawRelease_ = false;
}

}  // namespace engine

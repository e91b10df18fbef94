// The star gift's pictures: the gift box (320 x 320) and the delivery truck that brings it
// (640 x 320, driving to the right).
#pragma once

#include "engine/Image.h"

namespace scenes::assets {

engine::Image DrawGiftBox();
engine::Image DrawTruck();

}  // namespace scenes::assets

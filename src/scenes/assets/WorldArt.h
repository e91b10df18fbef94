// Pictures of the world: the landing marks, the trail's strip, the floor and the sky.
#pragma once

#include "engine/Image.h"

namespace scenes::assets {

enum class MarkColour { Red, Blue, Gold };

// 256 x 96: a flat splat seen from a low angle (a wide ellipse with droplets), soft-edged.
engine::Image DrawMark(MarkColour colour);
// 256 x 64, white: opaque at the head (x = 0) fading to clear at the tail (right edge), with
// soft long edges; the trail tints it.
engine::Image DrawTrail();
// 512 x 128, repeats left to right: a wooden table top seen slightly from above (the top
// 44 rows) and its front edge.
engine::Image DrawFloor();
// 360 x 640, stretched over the screen: a blue sky lightening towards the horizon, with soft
// clouds.
engine::Image DrawSky();

}  // namespace scenes::assets

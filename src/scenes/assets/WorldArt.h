// Pictures of the world: the landing marks, the trail's strip, the table and the sky.
#pragma once

#include "engine/Image.h"

namespace scenes::assets {

enum class MarkColour { Red, Blue, Gold };

// 256 x 256: a round splat seen from straight above (lobes and droplets) with a darker rim,
// to lie flat on the table's top.
engine::Image DrawMark(MarkColour colour);
// 256 x 64, white: opaque at the head (x = 0) fading to clear at the tail (right edge), with
// soft long edges; the trail tints it.
engine::Image DrawTrail();
// 1280 x 256, repeats left to right: the wooden table's top seen from straight above (boards
// from the far edge at the top to the lit near edge at the bottom), to lie flat.
engine::Image DrawFloor();
// 1280 x 256, repeats left to right: the table's front face below its near edge, facing the
// camera, from the lit lip at the top down into the shade under the table.
engine::Image DrawTableFront();
// 360 x 640, stretched over the screen: a blue sky lightening towards the horizon, with soft
// clouds.
engine::Image DrawSky();
// One soft cloud of the sky the flight climbs through, on a clear ground, 320 x 160.
engine::Image DrawCloud();

}  // namespace scenes::assets

// The small interface icons, 128 x 128 pixels each (the arrow 128 x 96), drawn with a soft
// drop shadow inside their margin: padlock, tick, star, music on and off, arrow,
// pointing hand.
#pragma once

#include "engine/Image.h"

namespace scenes::assets {

constexpr int kIconSize = 128;

engine::Image DrawPadlock();
engine::Image DrawTick();
engine::Image DrawStar();
engine::Image DrawMusicOn();
engine::Image DrawMusicOff();
// Points right; the interface turns it where it is needed.
engine::Image DrawArrow();
// A hand pointing straight down with its index finger (the tip at the bottom edge's middle).
engine::Image DrawPointingHand();

}  // namespace scenes::assets

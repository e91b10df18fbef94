// Backgrounds for the interface: button, panel, advertisement card and the loading bar's
// frame and fill. Button and panel are white and light grey so a tint colours them.
#pragma once

#include "engine/Image.h"

namespace scenes::assets {

engine::Image DrawButton();  // 480 x 160, a rounded key with a darker lip along its foot
engine::Image DrawPanel();   // 512 x 640, a rounded white sheet with a soft shadow
engine::Image DrawAdCard();  // 720 x 480, a card with a yellow "AD" badge in its corner
// Where the ad card's media area begins, in its own pixels from the top (within its fixed top
// edge, so it keeps this height at any size once scaled like the edges).
inline constexpr float kAdCardMediaTop = 108;
engine::Image DrawAdBadge();      // 128 x 64, the yellow "AD" badge alone
engine::Image DrawField();        // 480 x 160, a white text-entry well with a slate rim
engine::Image DrawTrailSwatch();  // 256 x 80, a white swoosh with a dark rim, for a tint
engine::Image DrawBarFrame();     // 800 x 80, a rounded dark trough with a white rim
engine::Image DrawBarFill();      // 800 x 80, the glossy green fill that sits in the frame
// 32 x 640, the sky's gradient without clouds: stretched beside the sky to any screen's edges.
engine::Image DrawSkyFill();

}  // namespace scenes::assets

// Backgrounds for the interface: button, panel, advertisement card and the loading bar's
// frame and fill. Button and panel are white and light grey so a tint colours them.
#pragma once

#include "engine/Image.h"

namespace scenes::assets {

engine::Image DrawButton();    // 480 x 160, a rounded key with a darker lip along its foot
engine::Image DrawPanel();     // 512 x 640, a rounded white sheet with a soft shadow
engine::Image DrawAdCard();    // 720 x 480, a card with a yellow "AD" badge in its corner
engine::Image DrawBarFrame();  // 800 x 80, a rounded dark trough with a white rim
engine::Image DrawBarFill();   // 800 x 80, the glossy green fill that sits in the frame

}  // namespace scenes::assets

// The game's logo, 1024 x 400 pixels: the word UPEND in bold rounded letters, yellow to
// orange with a deep blue rim and a drop, next to an upended water bottle caught mid-flip.
#pragma once

#include "engine/Image.h"

namespace scenes::assets {

constexpr int kLogoWidth = 1024;
constexpr int kLogoHeight = 400;

engine::Image DrawLogo();

}  // namespace scenes::assets

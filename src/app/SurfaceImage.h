// Copies an SDL surface of any pixel format into an engine::Image (8-bit RGBA, straight alpha),
// for pictures SDL_image loads and texts SDL_ttf renders. The caller keeps the surface.
#pragma once

#include "engine/Image.h"

struct SDL_Surface;

namespace app {

// The surface's pixels as RGBA; empty if SDL cannot convert them.
engine::Image SurfaceToImage(SDL_Surface* surface);

}  // namespace app

// Resizes pictures once, off the frame: the front end keeps each picture at the pixel size it is
// drawn at, so the per-frame blit is a plain 1:1 copy on every renderer, the software one too.
#pragma once

#include "engine/Image.h"

namespace app {

class ImageScaler {
public:
    // A copy of `source` at width x height pixels (at least 1 x 1). Shrinking averages the
    // covered pixels, growing interpolates; both in premultiplied alpha, so transparent edges
    // keep their colour.
    static engine::Image Resize(const engine::Image& source, int width, int height);
};

}  // namespace app

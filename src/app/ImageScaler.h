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
    // The part of `source` from (x, y), w x h pixels (kept inside the picture), as a picture.
    static engine::Image Crop(const engine::Image& source, int x, int y, int w, int h);

    // Fixed edges of a stretchable picture (a panel, a button), in its own pixels.
    struct Borders {
        int left = 0, top = 0, right = 0, bottom = 0;
        int cornerRadius = 0;  // of the shape drawn in the picture (outlines follow it)
        bool empty() const { return left + top + right + bottom == 0; }
    };
    // The scale ResizeSliced gives the edges for that size.
    static float EdgeScale(const engine::Image& source, Borders borders, int width, int height,
                           float edgeScale);
    // Stretches `source` to width x height keeping its corners' shape: the edges are scaled by
    // `edgeScale` (destination pixels per source pixel; 0: the smaller stretch) in both
    // directions, less if they would not fit, the edges along their length, the middle both
    // ways. So every element made from one picture shows the same corners.
    static engine::Image ResizeSliced(const engine::Image& source, Borders borders, int width,
                                      int height, float edgeScale = 0);
};

}  // namespace app

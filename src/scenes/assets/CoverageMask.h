// How much of each pixel a shape covers (0..1), over the shape's bounding box on a canvas.
// Coverage is the exact area under the shape's edges (signed-area accumulation), so edges
// come out smooth without supersampling; overlapping contours of one winding merge, and a
// contour of the other winding cuts a hole.
#pragma once

#include <vector>

#include "scenes/assets/Path.h"

namespace scenes::assets {

class CoverageMask {
public:
    // Rasterises the path (in pixel coordinates) clipped to a canvasWidth x canvasHeight
    // canvas. padding widens the box on every side, room for a later Blur.
    static CoverageMask Rasterize(const Path& path, int canvasWidth, int canvasHeight,
                                  int padding = 0);

    // Softens the mask with three box passes (close to a Gaussian of this radius, in pixels).
    void Blur(float radius);
    // A mask twice the size, bilinearly interpolated, on a canvas twice as large (so a soft
    // shape can be rasterised and blurred at half resolution).
    CoverageMask Upscaled2x() const;
    // Multiplies by another mask's coverage at the same canvas pixels (0 outside it).
    void Intersect(const CoverageMask& other);

    bool empty() const { return width_ <= 0 || height_ <= 0; }
    int x0() const { return x0_; }
    int y0() const { return y0_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Coverage at mask-local (x, y).
    float At(int x, int y) const { return values_[y * width_ + x]; }
    const float* Row(int y) const { return &values_[y * width_]; }

private:
    int x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;
    std::vector<float> values_;
};

}  // namespace scenes::assets

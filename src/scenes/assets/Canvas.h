// A small software canvas for the generated art: anti-aliased fills and strokes of paths with
// solid or gradient paint, soft shadows, and clipping, composited source-over into a float
// buffer. Owns its pixels; ToImage() copies them out. Holds no shared state, so separate
// canvases may be drawn on separate threads.
#pragma once

#include <vector>

#include "engine/Image.h"
#include "scenes/assets/CoverageMask.h"
#include "scenes/assets/Paint.h"
#include "scenes/assets/Path.h"

namespace scenes::assets {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Maps path and paint units to pixels for every later call.
    void SetTransform(const Affine& t) { transform_ = t; }
    const Affine& transform() const { return transform_; }

    void Fill(const Path& path, const Paint& paint, float opacity = 1.f);
    // strokeWidth in path units; round caps and joins.
    void Stroke(const Path& path, float strokeWidth, const Paint& paint, float opacity = 1.f);
    // A soft copy of the shape, moved by (dx, dy) and blurred by `blur` (all in path units),
    // drawn now so that what is drawn next sits on it.
    void Shadow(const Path& path, Color color, float dx, float dy, float blur);

    // Limits later drawing to the inside of the path, within any clip already in force.
    void PushClip(const Path& path);
    void PopClip();

    // Straight-alpha 8-bit copy. Fully transparent pixels take their neighbours' colour so
    // that filtering the texture does not darken its edges.
    engine::Image ToImage() const;

private:
    void Composite(const CoverageMask& mask, const Paint& paint, float opacity);
    // The path's coverage under the current transform. The last shape is remembered: the
    // generators clip to and fill the same outline many times over.
    const CoverageMask& Rasterize(const Path& path);

    int width_, height_;
    std::vector<float> pixels_;  // premultiplied RGBA
    Affine transform_{};
    std::vector<CoverageMask> clips_;  // innermost last, each already within the outer ones
    std::vector<Contour> lastShape_;   // what lastMask_ covers, in canvas pixels
    CoverageMask lastMask_;
};

}  // namespace scenes::assets

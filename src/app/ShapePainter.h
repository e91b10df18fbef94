// Anti-aliased flat shapes painted into pictures: the plain rounded rectangles of the UI, the
// outline highlight of buttons and the front end's own badges. Colours blend source-over.
#pragma once

#include "engine/Image.h"
#include "engine/Vec3.h"

namespace app {

class ShapePainter {
public:
    // A white rounded rectangle filling a width x height picture (radius in pixels); a tint
    // colours it when drawn.
    static engine::Image RoundedRect(int width, int height, float radius);
    // A white rounded ring `thickness` pixels wide along the inside of the picture's edge.
    static engine::Image Ring(int width, int height, float radius, float thickness);
    // Paints a rounded rectangle (x, y, w, h in pixels) of one colour into `image`.
    static void FillRoundedRect(engine::Image& image, float x, float y, float w, float h,
                                float radius, engine::Color color);
};

}  // namespace app

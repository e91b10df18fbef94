/*
 * Paints shapes by measuring, at each pixel's centre, the signed distance to a rounded rectangle
 * and turning it into coverage. RoundedRect() goes through FillRoundedRect(), which blends a
 * colour into an existing picture, while Ring() combines two coverages and writes alpha directly.
 */
#include "app/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Signed distance (pixels, negative inside) from point p to a rounded rectangle.
float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    const float cx = x + w / 2, cy = y + h / 2;
    // Folding the point into one quadrant lets a single corner stand for all four. In a 10 x 10
    // box at the origin with r = 2, point (0.5, 5) gives qx = 1.5 and qy = -3, so the distance is
    // 1.5 - 2 = -0.5: half a pixel inside, fully covered.
    const float qx = std::abs(px - cx) - (w / 2 - r);
    const float qy = std::abs(py - cy) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Pixel coverage from a signed distance: a one-pixel soft edge.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

void BlendPixel(uint8_t* px, engine::Color c, float coverage) {
    const float sa = c.a * coverage;
    // Leaving here also keeps oa above zero for the division below.
    if (sa <= 0) return;
    const float da = px[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    const float src[3] = {c.r * 255, c.g * 255, c.b * 255};
    for (int i = 0; i < 3; ++i) {
        // Colours are stored unmultiplied by alpha, hence the division. White at half coverage
        // over a clear pixel stays 255 with alpha 128; over opaque black it becomes 128 with alpha
        // 255.
        const float v = (src[i] * sa + px[i] * da * (1 - sa)) / oa;
        px[i] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
    }
    px[3] = static_cast<uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

engine::Image ShapePainter::RoundedRect(int width, int height, float radius) {
    engine::Image image(std::max(1, width), std::max(1, height));
    // Transparent pixels stay white so filtering does not darken the edge.
    image.Fill(255, 255, 255, 0);
    FillRoundedRect(image, 0, 0, static_cast<float>(image.width), static_cast<float>(image.height),
                    radius, {1, 1, 1, 1});
    return image;
}

engine::Image ShapePainter::Ring(int width, int height, float radius, float thickness) {
    engine::Image image(std::max(1, width), std::max(1, height));
    image.Fill(255, 255, 255, 0);
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // With thickness 3, the centres along a straight edge at d = -0.5, -1.5 and -2.5 are
            // fully covered, and d = -3.5 gets 0.
            const float d = RoundedRectDistance(x + 0.5f, y + 0.5f, 0, 0, w, h, radius);
            // Inside the outer edge and outside the inner one.
            const float cover = std::min(Coverage(d), Coverage(-(d + thickness)));
            // Only alpha is written; the colour stays the white of Fill().
            image.At(x, y)[3] = static_cast<uint8_t>(cover * 255 + 0.5f);
        }
    }
    return image;
}

void ShapePainter::FillRoundedRect(engine::Image& image, float x, float y, float w, float h,
                                   float radius, engine::Color color) {
    // The box is rounded outwards and clipped to the image, so a shape wholly outside it paints
    // nothing. Pixels beyond these bounds have centres at least half a pixel from the shape, where
    // coverage is 0.
    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const float d = RoundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
            BlendPixel(image.At(px, py), color, Coverage(d));
        }
}

}  // namespace app

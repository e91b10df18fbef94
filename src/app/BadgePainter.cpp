/*
 * Paints one badge picture in memory, from back to front: rounded shapes on a transparent image,
 * then the words twice, first as a shadow and then in white. Composite blends the text images on
 * and clips whatever falls outside the badge.
 */
#include "app/BadgePainter.h"

#include <algorithm>

#include "app/ShapePainter.h"
#include "app/TextCache.h"

namespace app {
namespace {

// Source-over of `top` onto `image` with its top-left at (x, y).
void Composite(engine::Image& image, const engine::Image& top, int x, int y, float opacity) {
    for (int ty = 0; ty < top.height; ++ty) {
        const int iy = y + ty;
        if (iy < 0 || iy >= image.height) continue;
        for (int tx = 0; tx < top.width; ++tx) {
            const int ix = x + tx;
            if (ix < 0 || ix >= image.width) continue;
            const uint8_t* s = top.At(tx, ty);
            uint8_t* d = image.At(ix, iy);
            // Colours are not premultiplied, so each is weighted by its alpha and the sum is
            // divided by the resulting alpha. White with alpha 128 over opaque black gives 128 in
            // each colour channel.
            const float sa = s[3] / 255.0f * opacity, da = d[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            // Both pixels are fully transparent here, and the blend below divides by oa.
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((s[c] * sa + d[c] * da * (1 - sa)) / oa + 0.5f);
            d[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
        }
    }
}

}  // namespace

engine::Image BadgePainter::NotLooped(TextCache& texts, const std::string& says) {
    constexpr int kW = 500, kH = 160;
    engine::Image badge(kW, kH);
    badge.Fill(255, 140, 40, 0);
    // A soft shadow under the pill, the white rim, then the orange face.
    ShapePainter::FillRoundedRect(badge, 10, 18, kW - 20, kH - 24, 62, {0.35f, 0.12f, 0, 0.28f});
    ShapePainter::FillRoundedRect(badge, 6, 6, kW - 12, kH - 22, 66, {1, 1, 1, 1});
    ShapePainter::FillRoundedRect(badge, 16, 16, kW - 32, kH - 42, 56, {1.0f, 0.5f, 0.1f, 1});
    ShapePainter::FillRoundedRect(badge, 16, 16, kW - 32, (kH - 42) / 2.0f, 40,
                                  {1.0f, 0.66f, 0.25f, 0.55f});
    // Longer words than the English are drawn smaller, to stay on the pill's face.
    int size = 66;
    const SDL_Point measured = texts.Measure(says, size, true);
    // The words get 410 pixels: a text measured at 820 is drawn at 66 * 410 / 820 = 33. The floor
    // of 30 wins over the fit.
    if (measured.x > kW - 90) size = std::max(30, size * (kW - 90) / measured.x);
    engine::Image shadow = texts.RenderImage(says, size, true, {150, 50, 0, 255});
    engine::Image words = texts.RenderImage(says, size, true, {255, 255, 255, 255});
    if (!words.empty()) {
        // Centres the words on row 72, slightly above the middle of the orange face at 75.
        const int x = (kW - words.width) / 2, y = (kH - 16 - words.height) / 2;
        Composite(badge, shadow, x + 2, y + 4, 0.6f);
        Composite(badge, words, x, y, 1.0f);
    }
    return badge;
}

}  // namespace app

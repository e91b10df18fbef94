#include "scenes/assets/WorldArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scenes/assets/Canvas.h"
#include "scenes/assets/Prng.h"

namespace scenes::assets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite{1, 1, 1, 1};

}  // namespace

engine::Image DrawMark(MarkColour colour) {
    const int w = 256, h = 96;
    Canvas c(w, h);
    Color base, light;
    uint32_t seed;
    switch (colour) {
        case MarkColour::Red:
            base = Hex(0xE0262E);
            light = Hex(0xFF6B6B);
            seed = 3;
            break;
        case MarkColour::Blue:
            base = Hex(0x1E6FE0);
            light = Hex(0x64B5F6);
            seed = 5;
            break;
        default:
            base = Hex(0xF2B705);
            light = Hex(0xFFF176);
            seed = 7;
            break;
    }
    // A blob of overlapping ellipses squashed to the floor, and droplets flung around it.
    Prng rng(seed);
    Path splat;
    const float cx = w / 2.f, cy = h / 2.f, squash = 0.3f;
    splat.AddEllipse(cx, cy, 84, 84 * squash);
    for (int i = 0; i < 9; ++i) {
        float a = 2 * kPi * i / 9 + rng.Range(-0.25f, 0.25f);
        float d = rng.Range(50, 78), r = rng.Range(16, 30);
        splat.AddEllipse(cx + std::cos(a) * d, cy + std::sin(a) * d * squash, r, r * squash);
    }
    Path drops;
    for (int i = 0; i < 7; ++i) {
        float a = 2 * kPi * i / 7 + rng.Range(-0.3f, 0.3f);
        float d = rng.Range(98, 114), r = rng.Range(5, 9);
        drops.AddEllipse(cx + std::cos(a) * d, cy + std::sin(a) * d * squash, r, r * squash * 1.4f);
    }
    // Drawing the shapes as their own blurred shadow softens every edge.
    c.Shadow(splat, WithAlpha(Shade(base, -0.15f), 0.95f), 0, 0, 2.5f);
    c.Shadow(drops, WithAlpha(base, 0.9f), 0, 0, 1.5f);
    c.Fill(Path().AddEllipse(cx, cy + 2, 70, 70 * squash),
           Paint::Radial({cx, cy + 2}, 74, 74 * squash, {{0, base}, {1, WithAlpha(base, 0)}}));
    c.Shadow(Path().AddEllipse(cx - 22, cy - 7, 34, 6), WithAlpha(light, 0.8f), 0, 0, 3);
    c.Fill(Path().AddEllipse(cx - 30, cy - 8, 9, 2.5f), WithAlpha(kWhite, 0.75f));
    return c.ToImage();
}

engine::Image DrawTrail() {
    const int w = 256, h = 64;
    engine::Image img(w, h);
    for (int y = 0; y < h; ++y) {
        // Across the strip: full in the middle, easing to nothing at both long edges.
        float v = (y + 0.5f) / h * 2 - 1;
        float across = std::max(0.f, 1 - v * v);
        across *= across;
        for (int x = 0; x < w; ++x) {
            float along = 1 - (x + 0.5f) / w;
            float a = across * along * (2 - along);
            uint8_t* p = img.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
        }
    }
    return img;
}

engine::Image DrawFloor() {
    const int w = 512, h = 128, top = 44;
    Canvas c(w, h);
    c.Fill(Path().AddRect(0, 0, w, top),
           Paint::Linear({0, 0}, {0, top}, Hex(0xE7BE86), Hex(0xD9A866)));
    c.Fill(Path().AddRect(0, top, w, h - top),
           Paint::Linear({0, top}, {0, h}, Hex(0xB97A3E), Hex(0x8A5528)));
    // Grain: waves whose periods divide the width, so the strip tiles.
    Prng rng(29);
    for (int i = 0; i < 9; ++i) {
        float y0 = rng.Range(4, top - 4), amp = rng.Range(1, 3);
        int cycles = 1 + static_cast<int>(rng.Range(1, 4));
        float phase = rng.Range(0, 2 * kPi);
        Path grain;
        grain.MoveTo(-4, y0);
        for (int x = -4; x <= w + 4; x += 8) {
            grain.LineTo(x, y0 + amp * std::sin(2 * kPi * cycles * x / w + phase));
        }
        c.Stroke(grain, rng.Range(1.2f, 2.2f), Hex(0xB9834A, 0.35f));
    }
    for (int i = 0; i < 6; ++i) {
        float y0 = rng.Range(top + 10, h - 8);
        int cycles = 1 + static_cast<int>(rng.Range(1, 3));
        float phase = rng.Range(0, 2 * kPi);
        Path grain;
        grain.MoveTo(-4, y0);
        for (int x = -4; x <= w + 4; x += 8) {
            grain.LineTo(x, y0 + 2.5f * std::sin(2 * kPi * cycles * x / w + phase));
        }
        c.Stroke(grain, 2, Hex(0x6E4020, 0.3f));
    }
    // Plank seams every 128 pixels, the bright front lip and a shade under it.
    for (int x = 0; x < w; x += 128) {
        c.Fill(Path().AddRect(x, 0, 2, top), Hex(0x9C6B38, 0.45f));
    }
    c.Fill(Path().AddRect(0, top - 4, w, 5), Hex(0xF6D9A8));
    c.Fill(Path().AddRect(0, top + 1, w, 8), Hex(0x5A3416, 0.25f));
    return c.ToImage();
}

engine::Image DrawSky() {
    const int w = 360, h = 640;
    Canvas c(w, h);
    c.Fill(Path().AddRect(0, 0, w, h),
           Paint::Linear({0, 0}, {0, h},
                         {{0, Hex(0x3FA9F5)}, {0.6f, Hex(0x8FD3FF)}, {1, Hex(0xE3F6FF)}}));
    // Clouds: clusters of circles, blurred so they stay soft when stretched.
    auto cloud = [&](float x, float y, float s, float alpha) {
        Path p;
        p.AddCircle(x, y, 22 * s).AddCircle(x + 26 * s, y - 12 * s, 26 * s);
        p.AddCircle(x + 56 * s, y, 20 * s)
            .AddRoundedRect(x - 10 * s, y - 4 * s, 78 * s, 24 * s, 12 * s);
        c.Shadow(p, WithAlpha(kWhite, alpha), 0, 0, 3 * s);
    };
    cloud(40, 120, 1.0f, 0.75f);
    cloud(230, 210, 1.3f, 0.65f);
    cloud(90, 330, 0.8f, 0.5f);
    cloud(260, 430, 0.9f, 0.4f);
    return c.ToImage();
}

}  // namespace scenes::assets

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
    const int w = 256, h = 256;
    Canvas c(w, h);
    Color base, light, rim;
    uint32_t seed;
    switch (colour) {
        case MarkColour::Red:
            base = Hex(0xE3202B);
            light = Hex(0xFF7373);
            rim = Hex(0x9E0E16);
            seed = 3;
            break;
        case MarkColour::Blue:
            base = Hex(0x1C6EF0);
            light = Hex(0x7CC4FF);
            rim = Hex(0x0B3F9A);
            seed = 5;
            break;
        default:
            base = Hex(0xF5B800);
            light = Hex(0xFFF59D);
            rim = Hex(0xB07A00);
            seed = 7;
            break;
    }
    // Seen from straight above: a round blob of overlapping lobes and droplets flung around it.
    // Lying on the table, the camera's angle foreshortens it by itself.
    Prng rng(seed);
    Path splat;
    const float cx = w / 2.f, cy = h / 2.f;
    splat.AddCircle(cx, cy, 70);
    for (int i = 0; i < 9; ++i) {
        float a = 2 * kPi * i / 9 + rng.Range(-0.25f, 0.25f);
        float d = rng.Range(44, 62), r = rng.Range(20, 32);
        splat.AddCircle(cx + std::cos(a) * d, cy + std::sin(a) * d, r);
    }
    Path drops;
    for (int i = 0; i < 8; ++i) {
        float a = 2 * kPi * i / 8 + rng.Range(-0.3f, 0.3f);
        float d = rng.Range(98, 116), r = rng.Range(6, 10);
        drops.AddCircle(cx + std::cos(a) * d, cy + std::sin(a) * d, r);
    }
    // A darker rim under the blob keeps its edge readable on the light wood.
    c.Shadow(splat, WithAlpha(rim, 0.9f), 0, 0, 3.5f);
    c.Fill(splat, base);
    c.Fill(drops, base);
    c.Fill(Path().AddCircle(cx, cy, 62),
           Paint::Radial({cx - 10, cy - 10}, 66, 66, {{0, Shade(base, 0.12f)}, {1, base}}));
    c.Shadow(Path().AddEllipse(cx - 24, cy - 26, 26, 14), WithAlpha(light, 0.85f), 0, 0, 5);
    c.Fill(Path().AddEllipse(cx - 30, cy - 32, 9, 5), WithAlpha(kWhite, 0.8f));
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

// Wood grain: waves whose periods divide the width, so the strip tiles left to right.
void Grain(Canvas& c, Prng& rng, int count, float y0, float y1, float amplitude, Color colour) {
    const int w = c.width();
    for (int i = 0; i < count; ++i) {
        float y = rng.Range(y0, y1);
        int cycles = 1 + static_cast<int>(rng.Range(1, 4));
        float phase = rng.Range(0, 2 * kPi);
        Path grain;
        grain.MoveTo(-4, y);
        for (int x = -4; x <= w + 4; x += 8)
            grain.LineTo(x, y + amplitude * std::sin(2 * kPi * cycles * x / w + phase));
        c.Stroke(grain, rng.Range(1.2f, 2.2f), colour);
    }
}

engine::Image DrawFloor() {
    const int w = 1280, h = 256;
    Canvas c(w, h);
    // Boards running left to right, far (top) to near (bottom), each a little different.
    constexpr int kBoards = 5;
    const Color tones[kBoards] = {Hex(0xDDB57E), Hex(0xE6C08A), Hex(0xDFB47A), Hex(0xE8C38F),
                                  Hex(0xE1B982)};
    Prng rng(29);
    c.Fill(Path().AddRect(0, 0, w, h), tones[0]);  // no gaps where two boards meet
    for (int b = 0; b < kBoards; ++b) {
        const float y0 = h * b / float(kBoards), y1 = h * (b + 1) / float(kBoards);
        c.Fill(Path().AddRect(0, y0, w, y1 - y0),
               Paint::Linear({0, y0}, {0, y1}, Shade(tones[b], 0.04f), Shade(tones[b], -0.04f)));
        Grain(c, rng, 10, y0 + 5, y1 - 5, 1.5f, Hex(0xB9834A, 0.3f));
        // The seam between two boards, and the ends of the boards, staggered every 256 pixels.
        c.Fill(Path().AddRect(0, y1 - 2, w, 2), Hex(0x9C6B38, 0.5f));
        for (float end = (b % 2 == 0 ? 96.f : 224.f); end < w; end += 256)
            c.Fill(Path().AddRect(end, y0, 2, y1 - y0), Hex(0x9C6B38, 0.4f));
    }
    // The rounded near edge catches the light.
    c.Fill(Path().AddRect(0, h - 8, w, 8),
           Paint::Linear({0, h - 8.f}, {0, float(h)}, Hex(0xF8DDB0), Hex(0xEFCB94)));
    return c.ToImage();
}

engine::Image DrawTableFront() {
    const int w = 1280, h = 256;
    Canvas c(w, h);
    // Lit under the lip, darkening down the upper part and into the shade under the table.
    c.Fill(Path().AddRect(0, 0, w, h),
           Paint::Linear({0, 0}, {0, h},
                         {{0, Hex(0xB57640)}, {0.4f, Hex(0x74431F)}, {1, Hex(0x4E2C14)}}));
    Prng rng(31);
    Grain(c, rng, 30, 14, h - 8, 2.5f, Hex(0x5E3418, 0.3f));
    // Under the lip a soft shade, the lip's own lit edge at the very top.
    c.Fill(Path().AddRect(0, 0, w, 4), Hex(0xF2D2A0));
    c.Fill(Path().AddRect(0, 4, w, 10),
           Paint::Linear({0, 4}, {0, 14}, Hex(0x5A3416, 0.35f), Hex(0x5A3416, 0)));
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

engine::Image DrawCloud() {
    const int w = 320, h = 160;
    Canvas c(w, h);
    // Puffs over a flat base, blurred so that the cloud stays soft at any size it is drawn.
    Path p;
    p.AddCircle(92, 92, 44).AddCircle(150, 66, 54).AddCircle(212, 84, 44).AddCircle(252, 104, 28);
    p.AddRoundedRect(52, 88, 226, 44, 22);
    c.Shadow(p, kWhite, 0, 0, 8);
    return c.ToImage();
}

}  // namespace scenes::assets

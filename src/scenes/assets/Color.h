// A colour for the art generators: straight-alpha floats in 0..1, plus small mixing helpers.
#pragma once

#include <algorithm>
#include <cstdint>

namespace scenes::assets {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// A colour from 0xRRGGBB and an alpha.
constexpr Color Hex(uint32_t rgb, float alpha = 1.f) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

// Linear blend, t = 0 gives a, t = 1 gives b.
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Towards white (amount > 0) or black (amount < 0), alpha kept.
inline Color Shade(Color c, float amount) {
    Color target = amount >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return Mix(c, target, std::min(1.f, amount >= 0 ? amount : -amount));
}

}  // namespace scenes::assets

#include "engine/Liquid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float Area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// The part of a convex polygon where height(p) <= level, its points in the polygon's order,
// rotated so that the surface (the two cut points) comes last and first.
std::vector<Vec2> Below(const std::vector<Vec2>& polygon, Vec2 up, float level) {
    auto height = [up](Vec2 p) { return p.x * up.x + p.y * up.y; };
    std::vector<Vec2> out;
    size_t surfaceEnd = 0;  // index in `out` of the cut point where the outline leaves the liquid
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float ha = height(a) - level, hb = height(b) - level;
        if (ha <= 0) out.push_back(a);
        if ((ha <= 0) != (hb <= 0)) {
            const float t = ha / (ha - hb);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            if (ha <= 0) surfaceEnd = out.size() - 1;
        }
    }
    // Start just after the surface's first end, so the surface closes the outline.
    if (!out.empty())
        std::rotate(out.begin(), out.begin() + (surfaceEnd + 1) % out.size(), out.end());
    return out;
}

}  // namespace

const Liquid::Look* Liquid::LookFor(const std::string& picture) const {
    for (const Look& look : looks)
        if (look.picture == picture) return &look;
    return nullptr;
}

std::vector<Vec2> LiquidOutline(const std::vector<Vec2>& vessel, float rollDegrees,
                                float fraction) {
    const float total = Area(vessel);
    if (fraction <= 0 || total <= 0 || vessel.size() < 3) return {};
    if (fraction >= 1) return vessel;
    // The world's up in the object's frame: turned back by the roll.
    const float r = rollDegrees * std::numbers::pi_v<float> / 180;
    const Vec2 up{std::sin(r), std::cos(r)};
    float low = 1e30f, high = -1e30f;
    for (Vec2 p : vessel) {
        const float h = p.x * up.x + p.y * up.y;
        low = std::min(low, h);
        high = std::max(high, h);
    }
    // The filled area grows with the level: halve the interval until it is far under a pixel.
    for (int i = 0; i < 30; ++i) {
        const float mid = (low + high) / 2;
        (Area(Below(vessel, up, mid)) < fraction * total ? low : high) = mid;
    }
    return Below(vessel, up, (low + high) / 2);
}

float AreaShareBelow(const std::vector<Vec2>& vessel, float height) {
    const float total = Area(vessel);
    return total > 0 ? Area(Below(vessel, {0, 1}, height)) / total : 0;
}

}  // namespace engine

/*
 * Builds the bottle silhouette by tracing its right half upwards from the base and mirroring that
 * half onto the left.
 */
#include "scenes/assets/BottleLayout.h"

#include <cmath>
#include <numbers>

namespace scenes::assets {

std::vector<Point> BottleOutline() {
    using L = BottleLayout;
    const float hw = L::kBodyWidth / 2, cw = L::kCapWidth / 2, r = L::kBottomRadius;
    constexpr float kPi = std::numbers::pi_v<float>;
    std::vector<Point> p;
    // Rounded base corners, four points each.
    for (int i = 0; i <= 3; ++i) {
        // The angle runs from -90 to 0 degrees, so the arc goes from (1.25, 0) on the base to
        // (1.45, 0.2) on the side.
        float a = -kPi / 2 + (kPi / 2) * i / 3;
        p.push_back({hw - r + r * std::cos(a), r + r * std::sin(a)});
    }
    // The rounded corner where the shoulder begins, as the pictures draw it, then the neck.
    const Point corner{hw, L::kShoulderStart};
    const float slope = std::hypot(hw - cw, L::kBodyHeight - L::kShoulderStart);
    const Point from{hw, L::kShoulderStart - L::kShoulderRounding};
    const Point to{
        hw - (hw - cw) * L::kShoulderRounding / slope,
        L::kShoulderStart + (L::kBodyHeight - L::kShoulderStart) * L::kShoulderRounding / slope};
    for (int i = 0; i <= 4; ++i) {
        float t = i / 4.f, u = 1 - t;
        p.push_back({u * u * from.x + 2 * u * t * corner.x + t * t * to.x,
                     u * u * from.y + 2 * u * t * corner.y + t * t * to.y});
    }
    p.push_back({cw, L::kBodyHeight});
    p.push_back({cw, L::kHeight});
    size_t half = p.size();
    // Taking the 11 right-hand points backwards carries on across the top and down the left, 22
    // points in one direction; the flat base is the edge that closes the loop.
    for (size_t i = half; i-- > 0;) p.push_back({-p[i].x, p[i].y});
    return p;
}

}  // namespace scenes::assets

// Easing curves for the presentation's motion: t runs 0..1 and so does the result (a back
// curve overshoots a little on its way). No motion of the game pops linearly.
#pragma once

#include <algorithm>
#include <cmath>

namespace scenes::feedback {

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
inline float EaseOutCubic(float t) {
    t = 1 - Clamp01(t);
    return 1 - t * t * t;
}
inline float EaseInOutCubic(float t) {
    t = Clamp01(t);
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}
inline float EaseOutBack(float t) {
    t = Clamp01(t) - 1;
    constexpr float kOvershoot = 1.7f;
    return 1 + (kOvershoot + 1) * t * t * t + kOvershoot * t * t;
}
// 1 until `from`, then easing down to 0 at 1.
inline float FadeOutAfter(float t, float from) {
    return 1 - EaseInOutCubic((Clamp01(t) - from) / std::max(1e-3f, 1 - from));
}

}  // namespace scenes::feedback

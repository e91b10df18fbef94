/*
 * Converts between world points and screen pixels for a camera that only pitches. ScreenPointToRay
 * and WorldToScreenPoint are inverses built on the same axes, aspect, half-angle tangent and lens
 * shift, so a change to one needs the matching change in the other. FacingPoint uses the same up
 * axis, which keeps pictures parallel to the view.
 */
#include "engine/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/Object.h"

namespace engine {
namespace {

// Dividing by 360 halves the angle as well as converting to radians: 90 degrees gives tan(45
// degrees) = 1.
float TanHalfFov(float degrees) { return std::tan(degrees * std::numbers::pi_v<float> / 360.0f); }

}  // namespace

float Camera::PitchDegrees() const { return object().eulerAngles().x; }

const Camera::Axes& Camera::AxesNow() const {
    const float pitch = PitchDegrees();
    // The initial pitch of 0 matches the initial level axes, so the cache is valid before the
    // first computation.
    if (pitch != axesPitch_) {
        const float r = pitch * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        axes_ = {{0, c, s}, {0, -s, c}};
        axesPitch_ = pitch;
    }
    return axes_;
}

Vec3 Camera::FacingPoint(Vec3 origin, Vec3 offset) const {
    return origin + Vec3{offset.x, 0, 0} + AxesNow().up * offset.y;
}

Ray Camera::ScreenPointToRay(Vec2 screenPixel, float screenWidth, float screenHeight) const {
    // Screen pixels (top-left origin) -> viewport fractions (bottom-left origin) -> [-1, 1].
    float sx = screenPixel.x / screenWidth;
    float sy = 1.0f - screenPixel.y / screenHeight;
    float vx = (sx - viewport.x) / viewport.width;
    float vy = (sy - viewport.y) / viewport.height;
    float aspect = Aspect(screenWidth, screenHeight);
    float t = TanHalfFov(verticalFovDegrees);
    const Axes& axes = AxesNow();
    const float right = (2 * vx - 1) * t * aspect, up = (2 * vy - 1 + lensShift) * t;
    Vec3 dir = Vec3{right, 0, 0} + axes.up * up + axes.forward;
    return {object().position(), dir.Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, float screenWidth, float screenHeight) const {
    Vec3 rel = world - object().position();
    const Axes& axes = AxesNow();
    float depth = rel.Dot(axes.forward);
    // At or behind the eye the division below has no meaningful result; callers must check z
    // before using x and y.
    if (depth <= 0) return {0, 0, depth};
    float aspect = Aspect(screenWidth, screenHeight);
    float t = TanHalfFov(verticalFovDegrees);
    float vx = (rel.x / (depth * t * aspect) + 1) * 0.5f;
    float vy = (rel.Dot(axes.up) / (depth * t) - lensShift + 1) * 0.5f;
    float sx = viewport.x + vx * viewport.width;
    float sy = viewport.y + vy * viewport.height;
    return {sx * screenWidth, (1.0f - sy) * screenHeight, depth};
}

float Camera::Aspect(float screenWidth, float screenHeight) const {
    return (viewport.width * screenWidth) / (viewport.height * screenHeight);
}

}  // namespace engine

#include "engine/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/Object.h"

namespace engine {
namespace {

float TanHalfFov(float degrees) { return std::tan(degrees * std::numbers::pi_v<float> / 360.0f); }

}  // namespace

Ray Camera::ScreenPointToRay(Vec2 screenPixel, float screenWidth, float screenHeight) const {
    // Screen pixels (top-left origin) -> viewport fractions (bottom-left origin) -> [-1, 1].
    float sx = screenPixel.x / screenWidth;
    float sy = 1.0f - screenPixel.y / screenHeight;
    float vx = (sx - viewport.x) / viewport.width;
    float vy = (sy - viewport.y) / viewport.height;
    float aspect = Aspect(screenWidth, screenHeight);
    float t = TanHalfFov(verticalFovDegrees);
    Vec3 dir{(2 * vx - 1) * t * aspect, (2 * vy - 1) * t, 1};
    return {object().position(), dir.Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, float screenWidth, float screenHeight) const {
    Vec3 rel = world - object().position();
    float depth = rel.z;
    if (depth <= 0) return {0, 0, depth};
    float aspect = Aspect(screenWidth, screenHeight);
    float t = TanHalfFov(verticalFovDegrees);
    float vx = (rel.x / (depth * t * aspect) + 1) * 0.5f;
    float vy = (rel.y / (depth * t) + 1) * 0.5f;
    float sx = viewport.x + vx * viewport.width;
    float sy = viewport.y + vy * viewport.height;
    return {sx * screenWidth, (1.0f - sy) * screenHeight, depth};
}

float Camera::Aspect(float screenWidth, float screenHeight) const {
    return (viewport.width * screenWidth) / (viewport.height * screenHeight);
}

}  // namespace engine

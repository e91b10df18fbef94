#include "scenes/ScreenProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/UiRect.h"
#include "scenes/BottleShape.h"

namespace scenes {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// Where the bottle controller keeps the camera: height 10, 30 in front of the bottle's plane.
constexpr float kEyeHeight = 10;
constexpr float kEyeDepth = 30;
constexpr float kFloorTop = -6;
// What the canvas's top edge sees at rest (the anchor stops at 26.5) and the canvas row, from
// the top, where the cap stands.
constexpr float kTopSight = 26.4f;
constexpr float kCapRow = 1594;

// Pixels of the canvas's height on this screen (the canvas is fitted, letterboxed).
float BandHeight(float screenWidth, float screenHeight) {
    return engine::kCanvasHeight *
           std::min(screenWidth / engine::kCanvasWidth, screenHeight / engine::kCanvasHeight);
}

}  // namespace

ViewBand RestingView() {
    const float capHeight = kFloorTop + bottle::kBodyHeight + bottle::kCapHeight / 2;
    const float upper = (kTopSight - kEyeHeight) / kEyeDepth;
    const float cap = (capHeight - kEyeHeight) / kEyeDepth;
    return {0, upper, upper + (cap - upper) * engine::kCanvasHeight / kCapRow};
}

float ViewBandAspect(float screenWidth, float screenHeight) {
    const float band = BandHeight(screenWidth, screenHeight);
    return band > 0 ? screenWidth / band : 1;
}

void FitViewToScreen(engine::Camera& camera, const ViewBand& view, float screenWidth,
                     float screenHeight) {
    const float band = BandHeight(screenWidth, screenHeight);
    const engine::ViewportRect& v = camera.viewport;
    if (band <= 0 || screenHeight <= 0 || v.height <= 0 || view.upper <= view.lower) return;
    // The tangent seen at a pixel row counted from the screen's top.
    const float bandTop = (screenHeight - band) / 2;
    auto tanAt = [&](float row) {
        return view.upper + (view.lower - view.upper) * (row - bandTop) / band;
    };
    const float top = tanAt((1 - v.y - v.height) * screenHeight);
    const float bottom = tanAt((1 - v.y) * screenHeight);
    const float t = (top - bottom) / 2;
    camera.verticalFovDegrees = 2 * std::atan(t) / kRadiansPerDegree;
    camera.lensShift = (top + bottom) / (2 * t);
    camera.object().SetEulerAngles({-view.pitch, 0, 0});
}

}  // namespace scenes

#include "app/SteadyPoses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace app {
namespace {

// The nearest the floor is seen (world units from the camera, about the bottom row of the view),
// where a move of the world shows the most; and how far screen points move per degree the camera
// pitches or its view widens, per pixel of screen height. Generous, so that holding errs toward
// following the world.
constexpr float kNearestDepth = 20.0f;
constexpr float kPixelsPerDegreeOfPitch = 0.02f;
constexpr float kPixelsPerDegreeOfView = 0.0125f;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

bool Within(engine::Vec3 a, engine::Vec3 b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

}  // namespace

void SteadyPoses::Prepare(const engine::Scene& scene, const engine::Camera& camera, float height) {
    const float tanHalf = std::tan(camera.verticalFovDegrees * kRadiansPerDegree / 2);
    const float pixelsPerUnit = height / (2 * std::max(tanHalf, 1e-3f) * kNearestDepth);
    const float unitsHeld = kHoldPixels / std::max(pixelsPerUnit, 1e-3f);

    const View now{camera.object().position(), camera.PitchDegrees(), camera.verticalFovDegrees,
                   camera.lensShift};
    view_ = now;
    if (haveView_ && Within(now.eye, keptView_.eye, unitsHeld) &&
        std::abs(now.pitch - keptView_.pitch) * height * kPixelsPerDegreeOfPitch <= kHoldPixels &&
        std::abs(now.fov - keptView_.fov) * height * kPixelsPerDegreeOfView <= kHoldPixels &&
        now.lensShift == keptView_.lensShift)
        view_ = keptView_;

    const auto& sprites = scene.ComponentsOfType<engine::Sprite>();
    poses_.resize(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& sprite = static_cast<const engine::Sprite&>(*sprites[i]);
        const engine::Object& object = sprite.object();
        Held& held = poses_[i];
        held = {&sprite, sprite.sceneOrder(), {object.position(), object.eulerAngles().z}};
        if (i >= kept_.size() || kept_[i].sprite != &sprite || kept_[i].order != held.order)
            continue;
        const Pose& kept = kept_[i].pose;
        if (held.pose.position == kept.position && held.pose.roll == kept.roll) continue;
        // A turn moves the picture's corners by its half diagonal times the angle.
        const engine::Vec3 scale = object.scale();
        const float radius =
            std::max(0.05f, 0.5f * std::hypot(sprite.size.x * scale.x, sprite.size.y * scale.y));
        const float degreesHeld = unitsHeld / (radius * kRadiansPerDegree);
        if (Within(held.pose.position, kept.position, unitsHeld) &&
            std::abs(held.pose.roll - kept.roll) <= degreesHeld)
            held.pose = kept;
    }
}

void SteadyPoses::Keep() {
    keptView_ = view_;
    haveView_ = true;
    // Prepare() makes the next frame's poses afresh.
    std::swap(kept_, poses_);
}

void SteadyPoses::Forget() {
    haveView_ = false;
    kept_.clear();
}

}  // namespace app

/*
 * Takes a world point through the main camera to device pixels, then to canvas units, and last
 * moves the origin to the canvas's centre.
 */
#include "scenes/feedback/CanvasPoint.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"

namespace scenes::feedback {

engine::Vec2 WorldToCanvas(const engine::Scene& scene, engine::Runtime& runtime,
                           engine::Vec3 world) {
    const engine::Camera* camera = scene.mainCamera();
    const engine::Device& device = runtime.device();
    const float w = static_cast<float>(device.screenWidth),
                h = static_cast<float>(device.screenHeight);
    // The zero returned here is also a valid result, the canvas's centre, so callers can't tell
    // the two apart.
    if (!camera || w <= 0 || h <= 0) return {};
    const engine::Vec3 pixel = camera->WorldToScreenPoint(world, w, h);
    const engine::Vec2 canvas = engine::UiSystem::ScreenToCanvas({pixel.x, pixel.y}, w, h);
    return {canvas.x - engine::kCanvasWidth / 2, canvas.y - engine::kCanvasHeight / 2};
}

}  // namespace scenes::feedback

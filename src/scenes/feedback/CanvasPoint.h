// Where a point of the world is drawn on the canvas: the feedback's words and puffs follow what
// happens in the world.
#pragma once

#include "engine/Vec3.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace scenes::feedback {

// The canvas point (canvas units, relative to the canvas's centre, y up) where the scene's main
// camera draws `world` on the device's screen; the centre without a camera or a screen.
engine::Vec2 WorldToCanvas(const engine::Scene& scene, engine::Runtime& runtime,
                           engine::Vec3 world);

}  // namespace scenes::feedback

// The bottle as the game scene assembles it: the body "Botella" with its pictures and liquid,
// the cap "Tapon" and its touch targets, the trail, the water "botella2" on its slider and the
// anchor "PosicionAnclaje" the finger drags. Its controllers are added and wired by the scene.
#pragma once

#include "engine/Vec3.h"

namespace engine {
class Object;
class RigidBody;
class Scene;
}  // namespace engine

namespace scenes {

struct AssembledBottle {
    engine::Object& bottle;  // "Botella"
    engine::RigidBody& body;
    engine::Object& water;   // "botella2"
    engine::Object& trail;   // "Trail", under the bottle, hidden
    engine::Object& anchor;  // "PosicionAnclaje"
};

// The bottle standing with its base at `base` (on the floor's top).
AssembledBottle BuildBottle(engine::Scene& scene, engine::Vec3 base);

}  // namespace scenes

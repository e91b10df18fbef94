// The bottle's measures in world units, shared by its collider, its picture and the marks.
// The bottle object's origin is on its axis at the foot of the cap (the neck), y along the axis:
// the finger holds the bottle there, and the origin never sinks below the fall-reset height in
// any resting pose (standing, on the cap, on its side).
#pragma once

#include <vector>

#include "engine/RigidBody.h"
#include "engine/Vec3.h"

namespace scenes::bottle {

inline constexpr float kBodyHalfWidth = 1.45f;   // 2.9 wide
inline constexpr float kBodyHeight = 3.75f;      // base to neck
inline constexpr float kShoulderHeight = 1.0f;   // the slope from full width to the neck
inline constexpr float kCapHalfWidth = 0.675f;   // 1.35 wide
inline constexpr float kCapHeight = 1.55f;
inline constexpr float kHalfDepth = 1.0f;        // thickness toward the camera
inline constexpr float kTotalHeight = kBodyHeight + kCapHeight;  // 5.3

inline constexpr float kBottleMass = 0.54f;
inline constexpr float kWaterMass = 2.7f;        // five times the bottle: it makes landings stick
inline constexpr float kWaterHeightAboveBase = 0.6f;

// The convex hull of the whole bottle in the bottle object's frame.
std::vector<engine::Vec3> HullPoints();
// Centre of mass of the empty bottle in its frame.
engine::Vec3 EmptyCentreOfMass();
// The bottle's rigid body: its hull and mass, kept in the play plane, never asleep, with
// continuous collision so a fast flip does not pass through the floor.
engine::BodyDef BottleBodyDef();

}  // namespace scenes::bottle

// The bottle's measures in world units, shared by its collider, its picture and the marks.
// The bottle object's origin is on its axis at the foot of the cap (the neck), y along the axis:
// the finger holds the bottle there, and the origin never sinks below the fall-reset height in
// any resting pose (standing, on the cap, on its side).
#pragma once

#include <vector>

#include "engine/RigidBody.h"
#include "engine/Vec3.h"

namespace scenes::bottle {

inline constexpr float kBodyHalfWidth = 1.45f;  // 2.9 wide
inline constexpr float kBodyHeight = 3.75f;     // base to neck
inline constexpr float kShoulderHeight = 1.0f;  // the slope from full width to the neck
inline constexpr float kCapHalfWidth = 0.8f;    // 1.6 wide: an upturned bottle stands on it
inline constexpr float kCapHeight = 1.55f;
inline constexpr float kHalfDepth = 1.0f;                        // thickness toward the camera
inline constexpr float kTotalHeight = kBodyHeight + kCapHeight;  // 5.3

inline constexpr float kBottleMass = 0.929f;
// The water: a ball of about 11 times the bottle's mass that slides along the axis between the
// base and the neck (heights of its centre above the base). Its momentum, spent against the end
// that meets the floor, is what makes a landing stick.
inline constexpr float kWaterMass = 10.1f;
inline constexpr float kWaterRadius = 0.45f;
inline constexpr float kWaterLowest = 0.45f;
inline constexpr float kWaterHighest = 2.622f;
inline constexpr float kWaterDrag = 6.0f;  // per second, along the axis
// Surfaces and damping, shared by the bottle, its water and the floor.
inline constexpr float kFriction = 0.712f;
inline constexpr float kRestitution = 0.0f;
inline constexpr float kBottleLinearDamping = 0.838f;
inline constexpr float kBottleAngularDamping = 0.894f;
inline constexpr float kWaterLinearDamping = 0.455f;
inline constexpr float kWaterAngularDamping = 0.775f;

// The convex hull of the whole bottle in the bottle object's frame.
std::vector<engine::Vec3> HullPoints();
// Centre of mass of the empty bottle in its frame.
engine::Vec3 EmptyCentreOfMass();
// The bottle's rigid body: its hull and mass, kept in the play plane, never asleep, with
// continuous collision so a fast flip does not pass through the floor.
engine::BodyDef BottleBodyDef();

}  // namespace scenes::bottle

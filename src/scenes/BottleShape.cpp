/*
 * Builds the rigid body definition of the bottle from the shared measures, and stops the build if
 * the picture's layout drifts from them. The body definition takes its hull and centre of mass
 * from the two functions before it, both in the frame whose origin is the neck.
 */
#include "scenes/BottleShape.h"

#include "scenes/assets/BottleLayout.h"

namespace scenes::bottle {
namespace {

// The pictures are drawn to the same measures as the body collides by: a change to one that
// the other does not follow fails the build here.
constexpr bool Near(float a, float b) { return (a > b ? a - b : b - a) < 1e-5f; }
using Layout = assets::BottleLayout;
static_assert(Near(Layout::kBodyWidth, 2 * kBodyHalfWidth));
static_assert(Near(Layout::kBodyHeight, kBodyHeight));
// The layout counts heights up from the base, so the shoulder starts at 3.75 - 1.0 = 2.75.
static_assert(Near(Layout::kShoulderStart, kBodyHeight - kShoulderHeight));
static_assert(Near(Layout::kCapWidth, 2 * kCapHalfWidth));
static_assert(Near(Layout::kCapHeight, kCapHeight));
static_assert(Near(Layout::kHeight, kTotalHeight));

}  // namespace

std::vector<engine::Vec3> HullPoints() {
    const float base = -kBodyHeight;
    const float shoulder = -kShoulderHeight;
    const float capTop = kCapHeight;
    std::vector<engine::Vec3> points;
    for (float z : {-kHalfDepth, kHalfDepth}) {
        points.push_back({-kBodyHalfWidth, base, z});
        points.push_back({kBodyHalfWidth, base, z});
        points.push_back({-kBodyHalfWidth, shoulder, z});
        points.push_back({kBodyHalfWidth, shoulder, z});
        // A convex hull runs straight from shoulder to cap top, about 1.2 from the axis at y = 0,
        // so these neck points lie inside it.
        points.push_back({-kCapHalfWidth, 0, z});
        points.push_back({kCapHalfWidth, 0, z});
        points.push_back({-kCapHalfWidth, capTop, z});
        points.push_back({kCapHalfWidth, capTop, z});
    }
    return points;
}

// Measured down from the neck: 3.75 - 1.9 = 1.85 above the base.
engine::Vec3 EmptyCentreOfMass() { return {0, -1.9f, 0}; }

engine::BodyDef BottleBodyDef() {
    engine::BodyDef def;
    def.shape.kind = engine::BodyShape::Kind::ConvexHull;
    def.shape.hullPoints = HullPoints();
    def.mass = kBottleMass;
    def.hasCenterOfMass = true;
    def.centerOfMass = EmptyCentreOfMass();
    def.planar = true;
    def.continuousCollision = true;
    def.neverSleeps = true;
    def.friction = kFriction;
    def.restitution = kRestitution;
    def.linearDamping = kBottleLinearDamping;
    def.angularDamping = kBottleAngularDamping;
    return def;
}

}  // namespace scenes::bottle

/*
 * Turns the bottle's measures into its collider and rigid body. BottleBodyDef draws on the other
 * two functions, and all put y = 0 at the neck, so the body lies below zero.
 */
#include "scenes/BottleShape.h"

namespace scenes::bottle {

std::vector<engine::Vec3> HullPoints() {
    const float base = -kBodyHeight;
    const float shoulder = -kShoulderHeight;
    const float capTop = kCapHeight;
    std::vector<engine::Vec3> points;
    for (float z : {-kHalfDepth, kHalfDepth}) {
        points.push_back({-kBodyHalfWidth, base, z});
        points.push_back({kBodyHalfWidth, base, z});
        // The sides narrow from 1.45 at y = -1 to 0.8 at the neck, then rise straight to 1.55.
        points.push_back({-kBodyHalfWidth, shoulder, z});
        points.push_back({kBodyHalfWidth, shoulder, z});
        points.push_back({-kCapHalfWidth, 0, z});
        points.push_back({kCapHalfWidth, 0, z});
        points.push_back({-kCapHalfWidth, capTop, z});
        points.push_back({kCapHalfWidth, capTop, z});
    }
    return points;
}

// This is 1.85 above the base; the trail hangs here too, so moving it shifts the trail.
engine::Vec3 EmptyCentreOfMass() { return {0, -1.9f, 0}; }

engine::BodyDef BottleBodyDef() {
    engine::BodyDef def;
    def.shape.kind = engine::BodyShape::Kind::ConvexHull;
    def.shape.hullPoints = HullPoints();
    // Leaves out the water, a separate body of mass 7.7 joined by a slider.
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

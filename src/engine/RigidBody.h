// A rigid body of the physics world, as a component of its object. Created through
// PhysicsWorld::AddBody; removed with its object. Velocities in units per second, angular
// velocity in radians per second about each axis.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

struct BodyShape {
    enum class Kind { Box, ConvexHull, Sphere };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
    std::vector<Vec3> hullPoints;        // ConvexHull, in the body object's frame
    float radius = 0.5f;                 // Sphere
};

struct BodyDef {
    BodyShape shape;
    float mass = 1;          // 0 makes a static body
    bool kinematic = false;  // moved by MoveKinematic, pushes others, is not pushed
    bool collides = true;    // false: takes part in no contact (still jointed and moved)
    bool rayTarget = true;   // found by ray casts
    bool planar = false;     // stays in z = 0 and turns about z only
    bool continuousCollision = false;
    bool neverSleeps = false;
    float friction = 0.5f;
    float restitution = 0;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool hasCenterOfMass = false;
    Vec3 centerOfMass{};  // in the object's frame, when hasCenterOfMass
};

class PhysicsWorld;

class RigidBody : public Component {
public:
    RigidBody(PhysicsWorld& world, const BodyDef& def) : world_(world), def_(def) {}
    ~RigidBody() override;

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    // An instantaneous change of velocity, independent of mass.
    void AddVelocityChange(Vec3 dv);
    // Kinematic bodies: glide to `target` over the physics steps of the next frame.
    void MoveKinematic(Vec3 target);
    float mass() const { return def_.mass; }
    const BodyDef& def() const { return def_; }

    // The object was moved or turned by game code: put the body there (velocities kept).
    void TeleportToObject();

    // Physics world only.
    void* native = nullptr;
    PhysicsWorld& world() const { return world_; }

private:
    PhysicsWorld& world_;
    BodyDef def_;
};

}  // namespace engine

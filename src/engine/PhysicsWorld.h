// The physics of one scene, on Bullet (hidden here). Bodies live on objects; the world steps in
// fixed steps of game time, writes poses back to the objects and collects the contacts of each
// step, which the runtime then delivers as begin / stay / end to the behaviours of both objects.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/RigidBody.h"

namespace engine {

class Object;

// A joint handle; valid until DestroyJoint or until either body goes.
class Joint;

struct HingeDef {
    Vec3 localAnchor{};              // pivot in the body object's frame
    Vec3 axis{0, 0, 1};              // hinge axis in the body object's frame
    RigidBody* connected = nullptr;  // nullptr: hinged to the world
    // The pivot on the connected side is where the body's pivot is at creation time.
};

struct SliderDef {
    Vec3 axis{0, 1, 0};  // the direction the second body slides along, in the first body's frame
    // How far the second body may slide from where it is at creation, back (<= 0) and forth.
    float lower = 0;
    float upper = 0;
    // Viscous drag between the two bodies along the axis, per second: the sliding speed falls
    // as exp(-damping * t) with no other force. Momentum is kept.
    float damping = 0;
};

struct RayHit {
    Object* object = nullptr;  // the object whose collider was hit
    Vec3 point{};
    float distance = 0;
};

struct ContactEvent {
    enum class Phase { Begin, Stay, End };
    Phase phase;
    RigidBody* body;  // the body this event is for
    Object* other;    // the other body's object
};

struct PhysicsSettings {
    Vec3 gravity{0, -26, 0};
    int solverIterations = 20;
    float contactDistance = 0.02f;  // manifold points closer than this count as touching
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Configure(const PhysicsSettings& settings);
    // Adds a body at the object's current pose; the object then carries it as a component.
    RigidBody& AddBody(Object& object, const BodyDef& def);
    // A collider that follows `follows` at the object's local offset and is seen only by ray
    // casts (no contacts): the cap that the finger picks.
    void AddRayTarget(Object& object, RigidBody& follows, const BodyShape& shape);

    Joint* CreateHinge(RigidBody& body, const HingeDef& def);
    // Holds two bodies together in their present relative pose.
    Joint* CreateFixedJoint(RigidBody& a, RigidBody& b);
    // Lets `b` slide along an axis of `a` between two limits, turning with `a`. Moving either
    // body by hand carries the other along, as with a fixed joint.
    Joint* CreateSlider(RigidBody& a, RigidBody& b, const SliderDef& def);
    void DestroyJoint(Joint* joint);

    // Nearest collider along the ray (no distance limit when maxDistance is infinite).
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance) const;

    // Moves everything the world holds by -`origin` (so that point becomes the origin): bodies
    // with their objects' recorded poses, kinematic glides, ray targets and the world's side of
    // joints to the world. Velocities and the joints between bodies are unchanged. Between
    // steps only; the scene moves the objects themselves.
    void Recentre(Vec3 origin);

    // One fixed step of `seconds`; `frameFraction` in (0, 1] is how far through the frame's
    // kinematic motion this step ends. Afterwards contacts() holds this step's events.
    void Step(float seconds, float frameFraction);
    const std::vector<ContactEvent>& contacts() const;

    // Body and object lifetimes (called by RigidBody / Object).
    void RemoveBody(RigidBody& body);
    void RemoveRayTargetsOf(Object& object);
    void Teleport(RigidBody& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend class RigidBody;
};

}  // namespace engine

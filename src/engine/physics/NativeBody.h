// What the physics world keeps for one RigidBody: the Bullet body with its shape and motion
// state, the centre-of-mass offset, the creation serial that orders contacts, the glide of a
// kinematic body and the pose last written to the object. Owned by PhysicsWorld; the RigidBody
// points at it through `native` while both live.
#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include <cstdint>
#include <memory>

#include "engine/RigidBody.h"

namespace engine::physics {

// Tags in btCollisionObject::getUserIndex(), telling what the user pointer points at.
enum ColliderKind : int { kBodyCollider = 1, kRayTargetCollider = 2 };

struct NativeBody {
    RigidBody* owner = nullptr;
    uint64_t serial = 0;  // creation order: contacts are reported in this order
    Vec3 centerOfMass{};  // in the object's frame; the Bullet body's origin
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btDefaultMotionState> motionState;  // kinematic bodies only
    std::unique_ptr<btRigidBody> body;

    // Kinematic glide: from the pose at the first step after MoveKinematic to the target, reached
    // at the frame's last step. Object-frame positions.
    bool targetPending = false;
    bool gliding = false;
    btVector3 glideFrom{0, 0, 0};
    btVector3 glideTo{0, 0, 0};

    // The object's pose as last written by the world: when game code sets the same values again,
    // the body keeps its exact transform instead of a rounded one.
    Vec3 writtenPosition{};
    Vec3 writtenEuler{};

    const BodyDef& def() const { return owner->def(); }
    bool isDynamic() const { return !body->isStaticOrKinematicObject(); }
};

inline NativeBody* NativeOf(const RigidBody& body) { return static_cast<NativeBody*>(body.native); }

}  // namespace engine::physics

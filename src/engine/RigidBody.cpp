#include "engine/RigidBody.h"

#include "engine/PhysicsWorld.h"
#include "engine/physics/NativeBody.h"
#include "engine/physics/Pose.h"

namespace engine {

using physics::FromBullet;
using physics::NativeOf;
using physics::ToBullet;

namespace {

// Bodies that the solver moves; static and kinematic bodies ignore velocities set by game code
// (a kinematic body's velocity follows from its glide).
btRigidBody* Movable(const RigidBody& body) {
    physics::NativeBody* native = NativeOf(body);
    return native && native->isDynamic() ? native->body.get() : nullptr;
}

// A planar body only moves in x and y and only turns about z.
btVector3 InPlane(const RigidBody& body, btVector3 v) {
    if (body.def().planar) v.setZ(0);
    return v;
}
btVector3 AboutZ(const RigidBody& body, btVector3 w) {
    if (body.def().planar) w = btVector3(0, 0, w.z());
    return w;
}

}  // namespace

RigidBody::~RigidBody() { world_.RemoveBody(*this); }

Vec3 RigidBody::velocity() const {
    physics::NativeBody* native = NativeOf(*this);
    return native ? FromBullet(native->body->getLinearVelocity()) : Vec3{};
}

void RigidBody::SetVelocity(Vec3 v) {
    if (btRigidBody* body = Movable(*this)) {
        body->setLinearVelocity(InPlane(*this, ToBullet(v)));
        body->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    physics::NativeBody* native = NativeOf(*this);
    return native ? FromBullet(native->body->getAngularVelocity()) : Vec3{};
}

void RigidBody::SetAngularVelocity(Vec3 w) {
    if (btRigidBody* body = Movable(*this)) {
        body->setAngularVelocity(AboutZ(*this, ToBullet(w)));
        body->activate(true);
    }
}

void RigidBody::AddVelocityChange(Vec3 dv) {
    if (btRigidBody* body = Movable(*this)) {
        body->setLinearVelocity(body->getLinearVelocity() + InPlane(*this, ToBullet(dv)));
        body->activate(true);
    }
}

void RigidBody::MoveKinematic(Vec3 target) {
    physics::NativeBody* native = NativeOf(*this);
    if (!native || !def_.kinematic) return;
    native->targetPending = true;
    native->glideTo = ToBullet(target);
}

void RigidBody::TeleportToObject() { world_.Teleport(*this); }

}  // namespace engine

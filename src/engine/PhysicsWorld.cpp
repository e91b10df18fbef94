/*
 * Keeps a Bullet world in step with engine objects: a body is built from its object's pose, and
 * the simulated pose is written back after a step. Step glides kinematic bodies, damps sliders,
 * simulates, flattens planar bodies, writes poses back, then places ray targets and gathers
 * contacts. NativeBody joins a RigidBody to its Bullet body and remembers the pose last written,
 * by which Teleport tells a real move from an unchanged value. Joints and ray targets point at
 * bodies without owning them, so they are removed before the body they use.
 */
#include "engine/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointFrames.h"
#include "engine/physics/NativeBody.h"
#include "engine/physics/Pose.h"
#include "engine/physics/RayTarget.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

using namespace physics;

namespace {

// Rays "without limit" stop here: far beyond anything the camera shows.
constexpr float kUnlimitedRayLength = 1000.0f;

// Colliders of this group with an empty mask pair with nothing: bodies that do not collide and
// ray targets. Only ray casts, which filter by their own rules, see them.
constexpr int kSolitaryGroup = 1 << 6;

// A ray target sits slightly proud of the body it follows, but Bullet's ray test meets convex
// hulls at their collision margin (a few hundredths outside the given points) and only to about
// a hundredth. Within the margin plus this much, the ray target counts as hit first.
constexpr float kRayPrecision = 0.01f;

// An object's world pose as its body may hold it: planar bodies stay in z = 0, turned about z.
struct ObjectPoseValues {
    Vec3 position;
    Vec3 euler;
};

// For a planar body, position (2, 3, 0.5) with angles (10, 0, 90) becomes (2, 3, 0) with (0, 0,
// 90); the pose of another body passes through unchanged.
ObjectPoseValues AllowedPose(const Object& object, bool planar) {
    ObjectPoseValues pose{object.position(), object.eulerAngles()};
    if (planar) {
        pose.position.z = 0;
        pose.euler.x = pose.euler.y = 0;
    }
    return pose;
}

// Puts a planar body's object into the plane when game code left it outside.
void SnapObject(Object& object, const ObjectPoseValues& pose) {
    // The object's ordinary setters move its body too, and Teleport calls this function, so the
    // pose goes in by the path that leaves the body alone.
    if (!(object.position() == pose.position) || !(object.eulerAngles() == pose.euler))
        object.SetPoseFromPhysics(pose.position, pose.euler);
}

// Group and mask of a body's collider in the broadphase.
std::pair<int, int> FilterOf(const BodyDef& def, bool dynamic) {
    // Bullet pairs two colliders only when each one's mask admits the other's group. Here a zero
    // mask refuses every partner, while static and kinematic bodies admit all groups but their
    // own, so they pair with dynamic bodies and not with one another. No contact is therefore
    // found between two bodies that the solver cannot move.
    if (!def.collides) return {kSolitaryGroup, 0};
    if (dynamic) return {btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter};
    return {btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter};
}

// Mass 0 is how Bullet knows a body that forces cannot move, so a kinematic body gets 0 whatever
// its definition says. The body keeps plain pointers to the shape and motion state, which must
// outlive it. The start transform counts when there is no motion state; otherwise Bullet reads the
// pose from that.
std::unique_ptr<btRigidBody> MakeBody(const BodyDef& def, bool dynamic, btCollisionShape& shape,
                                      btMotionState* motionState, const btTransform& start) {
    btVector3 inertia(0, 0, 0);
    if (dynamic) shape.calculateLocalInertia(def.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? def.mass : 0, motionState, &shape,
                                                  inertia);
    info.m_startWorldTransform = start;
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    info.m_linearDamping = def.linearDamping;
    info.m_angularDamping = def.angularDamping;
    return std::make_unique<btRigidBody>(info);
}

// Kinematic, contact-free, sleepless, planar and continuous-collision settings of a new body.
void ApplyBehaviour(btRigidBody& body, const BodyDef& def, bool dynamic, float innerRadius) {
    int flags = body.getCollisionFlags();
    if (def.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!def.collides) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // A kinematic body must stay awake, because Bullet does not read the motion state of a
    // sleeping one and a glide would go unnoticed.
    if (def.kinematic || def.neverSleeps) body.setActivationState(DISABLE_DEACTIVATION);
    if (def.planar) {
        // These factors cancel pushes along z and turns about x and y. Small drift from rounding
        // can remain, which KeepPlanar takes out after the step.
        body.setLinearFactor(btVector3(1, 1, 0));
        body.setAngularFactor(btVector3(0, 0, 1));
        // Turning about z alone has no gyroscopic effect; the term would only add noise.
        body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    if (def.continuousCollision && dynamic && def.collides) {
        // Sweep a sphere inside the shape whenever a step moves the body by half of it.
        body.setCcdMotionThreshold(innerRadius * 0.5f);
        // With an inner radius of 0.2, the sweep begins once a step moves the body by 0.1 and uses
        // a sphere of radius 0.16.
        body.setCcdSweptSphereRadius(innerRadius * 0.8f);
    }
}

// Bullet derives a kinematic body's velocity from the difference between the interpolation
// transform and the motion state, so both get the new pose and the jump does not count as speed.
// Velocities already held by the body are left as they are.
void SetPoseExactly(btRigidBody& body, const btTransform& t) {
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    if (body.getMotionState()) body.getMotionState()->setWorldTransform(t);
}

NativeBody* BodyOf(const btCollisionObject* collider) {
    // The user pointer is untyped and may lead to a RayTarget instead, so the index has to be
    // checked before the cast.
    if (collider->getUserIndex() != kBodyCollider) return nullptr;
    return static_cast<NativeBody*>(collider->getUserPointer());
}

// A hinge at the body's pivot; the connected side's pivot and axis are where the body's are now,
// so nothing jumps when it is made.
std::unique_ptr<btTypedConstraint> MakeHinge(NativeBody& a, NativeBody* b, const HingeDef& def) {
    btVector3 axis = ToBullet(def.axis);
    axis = axis.length2() > 0 ? axis.normalized() : btVector3(0, 0, 1);
    // Bullet places a body's origin at its centre of mass, so the anchor is measured from there:
    // anchor (0, 1, 0) with centre (0, 0.25, 0) gives pivot (0, 0.75, 0). Without a second body,
    // the hinge holds this point to its present place in the world.
    const btVector3 pivot = ToBullet(def.localAnchor - a.centerOfMass);
    if (!b) return std::make_unique<btHingeConstraint>(*a.body, pivot, axis);
    const btTransform& aPose = a.body->getWorldTransform();
    const btTransform bInverse = b->body->getWorldTransform().inverse();
    const btVector3 pivotB = bInverse * (aPose * pivot);
    const btVector3 axisB = bInverse.getBasis() * (aPose.getBasis() * axis);
    return std::make_unique<btHingeConstraint>(*a.body, *b->body, pivot, pivotB, axis, axisB);
}

// Sees every collider along the ray that ray casts may find, keeping the nearest body and the
// nearest ray target apart.
struct NearestHits : btCollisionWorld::RayResultCallback {
    const btCollisionObject* body = nullptr;
    // Real hits have fractions from 0 to 1, so 2 stands for no hit yet and the first one found is
    // taken as nearer.
    btScalar bodyFraction = 2;
    const btCollisionObject* target = nullptr;
    btScalar targetFraction = 2;

    // Replaces Bullet's group and mask test, which would turn away the colliders of the solitary
    // group. A body is seen if its definition asks for it, whether or not it collides.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* collider = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (collider->getUserIndex() == kRayTargetCollider) return true;
        const NativeBody* native = BodyOf(collider);
        return native && native->def().rayTarget;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool) override {
        const bool isTarget = hit.m_collisionObject->getUserIndex() == kRayTargetCollider;
        btScalar& nearest = isTarget ? targetFraction : bodyFraction;
        if (hit.m_hitFraction < nearest) {
            nearest = hit.m_hitFraction;
            (isTarget ? target : body) = hit.m_collisionObject;
        }
        m_collisionObject = hit.m_collisionObject;
        return m_closestHitFraction;  // stays 1: every collider on the ray is seen
    }
};

// Bullet's pools for contact manifolds and collision algorithms, sized for a few bodies rather
// than its default thousands (3.5 MB a world): past them it allocates as it goes.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// The lists own the bodies, ray targets and joints, while Bullet and the records refer to one
// another by plain pointers. Holding them through unique_ptr keeps their addresses fixed when a
// list grows or is erased from.
struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& s) : settings(s) { Apply(); }
    ~Impl();

    void Apply();
    void AddNative(RigidBody& owner, Object& object);
    void Glide(float frameFraction);
    void KeepPlanar(NativeBody& native);
    void WriteBack(NativeBody& native);
    void PlaceRayTargets();
    void CollectContacts();
    void WakeBodiesTouching(const btCollisionObject* collider);
    Joint* Keep(NativeBody* a, NativeBody* b, std::unique_ptr<btTypedConstraint> constraint,
                bool weld = false);
    void CarryWelded(NativeBody& moved, const btTransform& before);
    void DampSliders(float seconds);
    void RemoveJoint(size_t index);
    void RemoveRayTarget(size_t index);

    PhysicsSettings settings;
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Takes pointers to the four members declared above it, so it must come after them: it is then
    // built later and destroyed earlier than they are.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<NativeBody>> bodies;  // in creation order
    std::vector<std::unique_ptr<RayTarget>> rayTargets;
    std::vector<std::unique_ptr<Joint>> joints;
    ContactTracker tracker;
    std::vector<ContactEvent> events;
    // Counts up and is not reused when bodies are removed, so a larger serial means a body added
    // later.
    uint64_t nextSerial = 1;
};

// Joints go first because RemoveJoint still wakes the bodies they link. A RigidBody belongs to its
// object and may outlive this world, so its link is cleared, not left pointing at a freed
// NativeBody.
PhysicsWorld::Impl::~Impl() {
    // Bullet keeps raw pointers: everything leaves the world before it is freed.
    while (!joints.empty()) RemoveJoint(joints.size() - 1);
    while (!rayTargets.empty()) RemoveRayTarget(rayTargets.size() - 1);
    for (auto& native : bodies) {
        world.removeRigidBody(native->body.get());
        native->owner->native = nullptr;
    }
}

void PhysicsWorld::Impl::Apply() {
    const btVector3 gravity = ToBullet(settings.gravity);
    world.setGravity(gravity);
    world.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    // The world's own setGravity passes the new value on to bodies that are awake; this loop
    // reaches the sleeping ones too. It does not wake them, so they feel the change once something
    // else does.
    for (auto& native : bodies)
        if (native->isDynamic()) native->body->setGravity(gravity);
}

void PhysicsWorld::Impl::AddNative(RigidBody& owner, Object& object) {
    const BodyDef& def = owner.def();
    auto native = std::make_unique<NativeBody>();
    native->owner = &owner;
    native->serial = nextSerial++;
    native->centerOfMass = def.hasCenterOfMass ? def.centerOfMass : Vec3{};

    // A body is dynamic when it is not kinematic and has a positive mass. One with mass 0 that is
    // not kinematic is static.
    const bool dynamic = !def.kinematic && def.mass > 0;
    BuiltShape built = BuildShape(def.shape, native->centerOfMass);
    const ObjectPoseValues pose = AllowedPose(object, def.planar);
    const btTransform start =
        BodyFromObject(PoseToTransform(pose.position, pose.euler), native->centerOfMass);
    // Only kinematic bodies need a motion state, as the place where Glide leaves the next pose for
    // Bullet. The others are read straight from their world transform in WriteBack.
    if (def.kinematic) native->motionState = std::make_unique<btDefaultMotionState>(start);
    native->body = MakeBody(def, dynamic, *built.shape, native->motionState.get(), start);
    native->shape = std::move(built.shape);
    btRigidBody& body = *native->body;
    body.setUserPointer(native.get());
    body.setUserIndex(kBodyCollider);
    // Must come before addRigidBody, which looks at the flags and the activation state: Bullet
    // puts bodies of zero mass to sleep as they are added, unless deactivation is already
    // disabled.
    ApplyBehaviour(body, def, dynamic, built.innerRadius);
    const auto [group, mask] = FilterOf(def, dynamic);
    world.addRigidBody(&body, group, mask);

    // Recorded from the start, so that a Teleport before the first step, with the object still in
    // this pose, changes nothing.
    native->writtenPosition = pose.position;
    native->writtenEuler = pose.euler;
    SnapObject(object, pose);
    owner.native = native.get();
    bodies.push_back(std::move(native));
}

// Moves kinematic bodies towards their targets over the steps of a frame. From x = 0 to x = 1,
// calls with fractions 0.25, 0.5 and 1 aim the body at 0.25, 0.5 and 1. Only the position glides;
// the rotation stays as the body has it.
void PhysicsWorld::Impl::Glide(float frameFraction) {
    for (auto& native : bodies) {
        btRigidBody& body = *native->body;
        if (!body.isKinematicObject()) continue;
        btTransform pose = ObjectFromBody(body.getWorldTransform(), native->centerOfMass);
        // A new target starts from where the body is now, even if an earlier glide was still under
        // way, so the path has no jump.
        if (native->targetPending) {
            native->targetPending = false;
            native->gliding = true;
            native->glideFrom = pose.getOrigin();
        }
        // The motion state of a body at rest still holds its present pose, from which Bullet
        // derives a velocity of zero.
        if (!native->gliding) continue;
        const bool last = frameFraction >= 1;
        // The last step takes the target itself instead of an interpolated value, so no rounding
        // is left over at the end of the glide.
        btVector3 at =
            last ? native->glideTo : native->glideFrom.lerp(native->glideTo, frameFraction);
        if (native->def().planar) at.setZ(0);
        native->gliding = !last;
        pose.setOrigin(at);
        // Bullet reads the motion state before the step and derives the velocity that gets there.
        native->motionState->setWorldTransform(BodyFromObject(pose, native->centerOfMass));
    }
}

void PhysicsWorld::Impl::KeepPlanar(NativeBody& native) {
    btRigidBody& body = *native.body;
    // It is the object's origin that is held at z = 0, not the centre of mass, so the pose is
    // converted before the test and back again afterwards.
    btTransform pose = ObjectFromBody(body.getWorldTransform(), native.centerOfMass);
    const btQuaternion q = pose.getRotation();
    // An exact comparison: a body already in the plane is not sent through the conversions, which
    // could shift it by a rounding error each step.
    if (q.x() != 0 || q.y() != 0 || pose.getOrigin().z() != 0) {
        // The nearest turn about z alone (the twist part of the rotation).
        btQuaternion twist(0, 0, q.z(), q.w());
        // The length is zero when the body has turned half over about an axis in the plane, as
        // with (1, 0, 0, 0). No turn about z can be read from that, so it falls back to no
        // rotation.
        twist = twist.length2() > 0 ? twist.normalized() : btQuaternion::getIdentity();
        pose.setRotation(twist);
        pose.getOrigin().setZ(0);
        SetPoseExactly(body, BodyFromObject(pose, native.centerOfMass));
    }
    // Speed out of the plane is removed as well, or the next step would carry the body off again.
    btVector3 v = body.getLinearVelocity();
    if (v.z() != 0) body.setLinearVelocity(btVector3(v.x(), v.y(), 0));
    btVector3 w = body.getAngularVelocity();
    if (w.x() != 0 || w.y() != 0) body.setAngularVelocity(btVector3(0, 0, w.z()));
}

void PhysicsWorld::Impl::WriteBack(NativeBody& native) {
    const btTransform pose = ObjectFromBody(native.body->getWorldTransform(), native.centerOfMass);
    const btQuaternion rotation = pose.getRotation();
    const Vec3 position = FromBullet(pose.getOrigin());
    // Taking the z angle directly leaves x and y at exactly 0, as AllowedPose wants them, so a
    // later Teleport finds nothing to snap.
    const Vec3 euler = native.def().planar ? Vec3{0, 0, ZAngleDegrees(rotation)}
                                           : QuaternionToEulerDegrees(rotation);
    // Remembered exactly as handed to the object: Teleport compares against these two values to
    // see whether game code has changed the pose.
    native.writtenPosition = position;
    native.writtenEuler = euler;
    native.owner->object().SetPoseFromPhysics(position, euler);
}

void PhysicsWorld::Impl::PlaceRayTargets() {
    for (auto& target : rayTargets) {
        const NativeBody& follows = *target->follows;
        // Placed from the followed body's current transform, with the target object's local pose
        // taken as relative to that body's object.
        const btTransform parent =
            ObjectFromBody(follows.body->getWorldTransform(), follows.centerOfMass);
        const btTransform local =
            PoseToTransform(target->object->localPosition(), target->object->localEulerAngles());
        target->collider->setWorldTransform(parent * local);
        // The broad part of a ray test works on bounding boxes, so a moved collider with an old
        // box could be missed.
        world.updateSingleAabb(target->collider.get());
    }
}

void PhysicsWorld::Impl::CollectContacts() {
    std::vector<ContactTracker::Pair> touching;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        NativeBody* a = BodyOf(manifold->getBody0());
        NativeBody* b = BodyOf(manifold->getBody1());
        if (!a || !b || !a->def().collides || !b->def().collides) continue;
        // Manifolds keep points that have drifted apart; only close ones touch.
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            // The distance is negative where the shapes overlap. A small gap under contactDistance
            // still counts as touching, and one such point is enough to report the pair.
            if (manifold->getContactPoint(p).getDistance() < settings.contactDistance) {
                touching.push_back({a, b});
                break;
            }
        }
    }
    tracker.Update(std::move(touching), events);
}

// Used when a body that the solver cannot move is teleported: sleeping bodies that rested on it
// would otherwise stay hanging where they were. The manifolds still describe the last step, so
// they name those neighbours even though the collider has already moved.
void PhysicsWorld::Impl::WakeBodiesTouching(const btCollisionObject* collider) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = manifold->getBody0() == collider   ? manifold->getBody1()
                                         : manifold->getBody1() == collider ? manifold->getBody0()
                                                                            : nullptr;
        if (other) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

// The constraint may be null when neither side can be moved by the solver. The joint is kept all
// the same, so the caller gets a handle that DestroyJoint accepts. The returned pointer holds
// until the joint is removed, by that call or along with one of its bodies.
Joint* PhysicsWorld::Impl::Keep(NativeBody* a, NativeBody* b,
                                std::unique_ptr<btTypedConstraint> constraint, bool weld) {
    auto joint = std::make_unique<Joint>();
    joint->a = a;
    joint->b = b;
    joint->weld = weld;
    joint->constraint = std::move(constraint);
    if (joint->constraint) {
        world.addConstraint(joint->constraint.get(), true);  // the linked bodies never collide
        // A sleeping body would not answer to the new constraint until something else woke it.
        a->body->activate(true);
        if (b) b->body->activate(true);
    }
    joints.push_back(std::move(joint));
    return joints.back().get();
}

void PhysicsWorld::Impl::CarryWelded(NativeBody& moved, const btTransform& before) {
    // Every dynamic body welded to the moved one, directly or through others, makes the same move.
    const btTransform move = moved.body->getWorldTransform() * before.inverse();
    // Serves as both queue and visited list. With A welded to B and B to C, moving A adds B, and
    // the turn of B then adds C; the search in the list stops a ring of welds from going round for
    // ever. A body that is not dynamic is not added, so the move does not pass through it.
    std::vector<NativeBody*> group{&moved};
    for (size_t i = 0; i < group.size(); ++i) {
        for (const auto& joint : joints) {
            if (!joint->weld) continue;
            NativeBody* other = joint->a == group[i]   ? joint->b
                                : joint->b == group[i] ? joint->a
                                                       : nullptr;
            if (!other || !other->isDynamic() ||
                std::find(group.begin(), group.end(), other) != group.end())
                continue;
            group.push_back(other);
            SetPoseExactly(*other->body, move * other->body->getWorldTransform());
            world.updateSingleAabb(other->body.get());
            other->body->activate(true);
            // The object and the remembered pose have to follow, or the next Teleport of this body
            // would take the carried distance for a change by game code.
            WriteBack(*other);
        }
    }
}

// Slows the sliding between two bodies by a share that depends on the step length: damping 2 over
// 0.015 s takes 1 - exp(-0.03), about 3 percent. The exponential keeps the share below the whole,
// so even strong damping does not reverse the motion. It changes velocities, so Step calls it
// before simulating.
void PhysicsWorld::Impl::DampSliders(float seconds) {
    for (const auto& joint : joints) {
        if (!(joint->slideDamping > 0) || !joint->constraint || !joint->b) continue;
        btRigidBody& a = *joint->a->body;
        btRigidBody& b = *joint->b->body;
        const btScalar invA = a.getInvMass(), invB = b.getInvMass();
        // Bodies that cannot be moved have inverse mass 0. With two of them there is nothing to
        // slow, and the division below would be by zero.
        if (invA + invB <= 0) continue;
        const btVector3 axis = a.getWorldTransform().getBasis() * joint->slideAxis;
        const btVector3 atB = b.getCenterOfMassPosition() - a.getCenterOfMassPosition();
        // The speed of b along the axis relative to the point of a that lies at b's centre, so a's
        // own spin is not mistaken for sliding.
        const btScalar sliding = (b.getLinearVelocity() - a.getVelocityInLocalPoint(atB)).dot(axis);
        // The impulse that takes away the share of the sliding speed the drag spends this step,
        // along the axis through b's centre, so momentum is kept.
        const btScalar spent = sliding * (1 - std::exp(-joint->slideDamping * seconds));
        // Say 0.4 is to be spent, b has mass 1 and a mass 3: the impulse is 0.4 / (1 + 1/3) = 0.3.
        // If b's centre lies along the axis from a's, b loses 0.3 and a gains 0.1, together 0.4.
        const btVector3 impulse = axis * (spent / (invA + invB));
        b.applyCentralImpulse(-impulse);
        a.applyImpulse(impulse, atB);
    }
}

// The constraint leaves the world before the erase frees it, and both bodies are woken so that one
// held up by it can fall. Later joints shift down by one, which is why callers removing several go
// from the end.
void PhysicsWorld::Impl::RemoveJoint(size_t index) {
    Joint& joint = *joints[index];
    if (joint.constraint) {
        world.removeConstraint(joint.constraint.get());
        joint.a->body->activate(true);
        if (joint.b) joint.b->body->activate(true);
    }
    joints.erase(joints.begin() + static_cast<std::ptrdiff_t>(index));
}

void PhysicsWorld::Impl::RemoveRayTarget(size_t index) {
    world.removeCollisionObject(rayTargets[index]->collider.get());
    rayTargets.erase(rayTargets.begin() + static_cast<std::ptrdiff_t>(index));
}

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Configure(const PhysicsSettings& settings) {
    impl_->settings = settings;
    impl_->Apply();
}

RigidBody& PhysicsWorld::AddBody(Object& object, const BodyDef& def) {
    // The component has to exist first: AddNative reads the definition from it and sets its link
    // to the native body.
    RigidBody& body = object.Add<RigidBody>(*this, def);
    impl_->AddNative(body, object);
    return body;
}

void PhysicsWorld::AddRayTarget(Object& object, RigidBody& follows, const BodyShape& shape) {
    NativeBody* native = NativeOf(follows);
    if (!native) {
        Log::Error("Physics: a ray target for " + object.name() + " follows a body not in a world");
        return;
    }
    auto target = std::make_unique<RayTarget>();
    // A plain pointer to the object, which Raycast hands out, so RemoveRayTargetsOf has to be
    // called before the object goes.
    target->object = &object;
    target->follows = native;
    // Built without a centre-of-mass shift: the collider is placed by the object's own origin, not
    // by a body's.
    target->shape = BuildShape(shape, {}).shape;
    target->collider = std::make_unique<btCollisionObject>();
    target->collider->setCollisionShape(target->shape.get());
    target->collider->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    target->collider->setUserPointer(target.get());
    target->collider->setUserIndex(kRayTargetCollider);
    impl_->world.addCollisionObject(target->collider.get(), kSolitaryGroup, 0);
    impl_->rayTargets.push_back(std::move(target));
    impl_->PlaceRayTargets();
}

Joint* PhysicsWorld::CreateHinge(RigidBody& body, const HingeDef& def) {
    NativeBody* a = NativeOf(body);
    NativeBody* b = def.connected ? NativeOf(*def.connected) : nullptr;
    // No connected body at all is fine and means a hinge to the world. A connected body that has
    // no native body, or is this same one, is refused.
    if (!a || (def.connected && (!b || b == a))) {
        Log::Error("Physics: a hinge on " + body.object().name() + " without two distinct bodies");
        return nullptr;
    }
    // Two bodies that the solver cannot move (or one against the world) need no constraint.
    const bool solvable = a->isDynamic() || (b && b->isDynamic());
    return impl_->Keep(a, b, solvable ? MakeHinge(*a, b, def) : nullptr);
}

Joint* PhysicsWorld::CreateFixedJoint(RigidBody& first, RigidBody& second) {
    NativeBody* a = NativeOf(first);
    NativeBody* b = NativeOf(second);
    if (!a || !b || a == b) {
        Log::Error("Physics: a fixed joint on " + first.object().name() +
                   " without two distinct bodies");
        return nullptr;
    }
    std::unique_ptr<btTypedConstraint> constraint;
    if (a->isDynamic() || b->isDynamic()) {
        // The pose of a as seen from b. Paired with the identity on a's side, both frames coincide
        // at the present placement, so the joint holds the bodies as they stand.
        const btTransform inB =
            b->body->getWorldTransform().inverse() * a->body->getWorldTransform();
        constraint = std::make_unique<btFixedConstraint>(*a->body, *b->body,
                                                         btTransform::getIdentity(), inB);
    }
    return impl_->Keep(a, b, std::move(constraint), /*weld=*/true);
}

Joint* PhysicsWorld::CreateSlider(RigidBody& first, RigidBody& second, const SliderDef& def) {
    NativeBody* a = NativeOf(first);
    NativeBody* b = NativeOf(second);
    // Written as a negated comparison so that an axis whose length is not a number is refused
    // along with a zero one.
    if (!a || !b || a == b || !(def.axis.Length() > 0)) {
        Log::Error("Physics: a slider on " + first.object().name() +
                   " without two distinct bodies and an axis");
        return nullptr;
    }
    const btVector3 axis = ToBullet(def.axis).normalized();
    std::unique_ptr<btTypedConstraint> constraint;
    if (a->isDynamic() || b->isDynamic()) {
        // Bullet slides along the x axis of the joint's frame: a frame at b's centre, x on `axis`.
        btTransform inA = a->body->getWorldTransform().inverse() * b->body->getWorldTransform();
        inA.setRotation(btQuaternion::getIdentity());
        btVector3 y, z;
        // Gives two unit vectors at right angles to the axis and to each other. The matrix below
        // is filled row by row, so axis, y and z become its columns: for axis (0, 1, 0), the
        // frame's x direction maps to (0, 1, 0) in the first body's frame.
        btPlaneSpace1(axis, y, z);
        inA.setBasis(
            btMatrix3x3(axis.x(), y.x(), z.x(), axis.y(), y.y(), z.y(), axis.z(), y.z(), z.z()));
        // The same frame seen from b, so the slide starts at 0 where the bodies now stand.
        const btTransform inB =
            b->body->getWorldTransform().inverse() * a->body->getWorldTransform() * inA;
        auto slider = std::make_unique<btSliderConstraint>(*a->body, *b->body, inA, inB, true);
        // The limits are widened to include 0, the present position, so the joint does not push on
        // creation: limits 0.2 to 0.5 become 0 to 0.5. This also keeps lower from exceeding upper,
        // which Bullet would take as no limit.
        slider->setLowerLinLimit(std::min(def.lower, 0.0f));
        slider->setUpperLinLimit(std::max(def.upper, 0.0f));
        // Equal limits of 0 lock the turn about the axis, leaving only the slide.
        slider->setLowerAngLimit(0);
        slider->setUpperAngLimit(0);
        constraint = std::move(slider);
    }
    // Marked as a weld, so teleporting one dynamic body carries a dynamic partner along and keeps
    // the slide's present extent.
    Joint* joint = impl_->Keep(a, b, std::move(constraint), /*weld=*/true);
    joint->slideAxis = axis;
    joint->slideDamping = std::max(def.damping, 0.0f);
    return joint;
}

void PhysicsWorld::DestroyJoint(Joint* joint) {
    // Looked up, never followed: a stale handle is ignored.
    auto& joints = impl_->joints;
    for (size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].get() == joint) {
            impl_->RemoveJoint(i);
            return;
        }
    }
}

std::optional<RayHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance) const {
    // An infinite distance, or one that is not a number, gets the fixed length; zero and negative
    // distances find nothing.
    const float length = std::isfinite(maxDistance) ? maxDistance : kUnlimitedRayLength;
    if (!(length > 0)) return std::nullopt;
    // A target object's local pose may have changed since the last step, so the colliders are
    // placed afresh before the test.
    impl_->PlaceRayTargets();
    const btVector3 from = ToBullet(ray.origin);
    btVector3 direction = ToBullet(ray.direction);
    if (!(direction.length2() > 0)) return std::nullopt;
    // With a unit direction, a hit fraction times the length is the distance in world units.
    direction.normalize();
    NearestHits hits;
    impl_->world.rayTest(from, from + direction * length, hits);
    if (!hits.body && !hits.target) return std::nullopt;

    const btCollisionObject* chosen = hits.body;
    float distance = hits.bodyFraction * length;
    if (hits.target) {
        const float targetDistance = hits.targetFraction * length;
        // With a margin of 0.04 the slack is 0.05: if the body is hit at 5.00, a target at 5.04
        // wins, while one at 5.06 loses to the body.
        const float slack =
            hits.body ? hits.body->getCollisionShape()->getMargin() + kRayPrecision : 0;
        if (!hits.body || targetDistance <= distance + slack) {
            chosen = hits.target;
            distance = targetDistance;
        }
    }
    Object* object = chosen->getUserIndex() == kRayTargetCollider
                         ? static_cast<RayTarget*>(chosen->getUserPointer())->object
                         : &BodyOf(chosen)->owner->object();
    return RayHit{object, ray.origin + FromBullet(direction) * distance, distance};
}

// Makes the given point the new origin: with (100, 0, 0), a body at x = 103 ends at x = 3. The
// objects' own positions are not touched here.
void PhysicsWorld::Recentre(Vec3 origin) {
    Impl& impl = *impl_;
    const btVector3 offset = -ToBullet(origin);
    for (auto& native : impl.bodies) {
        btRigidBody& body = *native->body;
        btTransform pose = body.getWorldTransform();
        pose.getOrigin() += offset;
        body.setWorldTransform(pose);
        // Shifted together with the pose and the motion state, so a kinematic body does not seem
        // to have covered the whole offset in one step.
        btTransform interpolated = body.getInterpolationWorldTransform();
        interpolated.getOrigin() += offset;
        body.setInterpolationWorldTransform(interpolated);
        if (native->motionState) {
            // Kinematic bodies: Bullet derives their velocity from the motion state's pose.
            btTransform held;
            native->motionState->getWorldTransform(held);
            held.getOrigin() += offset;
            native->motionState->setWorldTransform(held);
        }
        // Both ends of a glide move, so one under way carries on along the same path in the new
        // coordinates.
        native->glideFrom += offset;
        native->glideTo += offset;
        // An object shifted by the same amount then still matches this value, and Teleport sees no
        // move.
        native->writtenPosition = native->writtenPosition - origin;
        impl.world.updateSingleAabb(&body);
    }
    // A joint between two bodies stores its frames relative to them and follows by itself; a side
    // fixed to the world has to be moved explicitly.
    for (auto& joint : impl.joints)
        if (joint->constraint && !MoveWorldSide(*joint->constraint, offset))
            Log::Error("Physics: a joint on " + joint->a->owner->object().name() +
                       " of a kind that cannot be moved with the world");
    impl.PlaceRayTargets();
}

void PhysicsWorld::Step(float seconds, float frameFraction) {
    Impl& impl = *impl_;
    impl.Glide(frameFraction);
    impl.DampSliders(seconds);
    // Exactly one internal step of `seconds`: the runtime does the fixed stepping.
    impl.world.stepSimulation(seconds, 0);
    for (auto& native : impl.bodies) {
        // Kinematic bodies are built with mass 0, so Bullet flags them as static too; the second
        // test keeps them in, since their glide must reach the object.
        if (native->body->isStaticObject() && !native->body->isKinematicObject()) continue;
        if (native->def().planar && native->isDynamic()) impl.KeepPlanar(*native);
        impl.WriteBack(*native);
    }
    impl.PlaceRayTargets();
    impl.CollectContacts();
}

const std::vector<ContactEvent>& PhysicsWorld::contacts() const { return impl_->events; }

void PhysicsWorld::RemoveBody(RigidBody& body) {
    NativeBody* native = NativeOf(body);
    if (!native) return;
    Impl& impl = *impl_;
    // Joints and ray targets are dropped while the native body still exists, as RemoveJoint wakes
    // it. Counting down keeps the remaining indices right after an erase.
    for (size_t i = impl.joints.size(); i-- > 0;)
        if (impl.joints[i]->a == native || impl.joints[i]->b == native) impl.RemoveJoint(i);
    for (size_t i = impl.rayTargets.size(); i-- > 0;)
        if (impl.rayTargets[i]->follows == native) impl.RemoveRayTarget(i);
    impl.tracker.Forget(native);
    // Events of the last step may name the body itself or its object as the other side; both kinds
    // go, so contacts() does not hand out a body that has left.
    std::erase_if(impl.events, [&](const ContactEvent& e) {
        return e.body == &body || e.other == &body.object();
    });
    impl.world.removeRigidBody(native->body.get());
    body.native = nullptr;
    // Frees the native body, and comes last because the steps above still use it.
    std::erase_if(impl.bodies, [native](const auto& n) { return n.get() == native; });
}

void PhysicsWorld::RemoveRayTargetsOf(Object& object) {
    for (size_t i = impl_->rayTargets.size(); i-- > 0;)
        if (impl_->rayTargets[i]->object == &object) impl_->RemoveRayTarget(i);
}

// Brings the body to its object's pose and drops a glide in progress, even when the pose turns out
// unchanged. For a dynamic body the welded partners follow; for another kind, the bodies touching
// it are woken.
void PhysicsWorld::Teleport(RigidBody& rigidBody) {
    NativeBody* native = NativeOf(rigidBody);
    if (!native) return;
    native->targetPending = false;
    native->gliding = false;
    Object& object = rigidBody.object();
    const ObjectPoseValues wanted = AllowedPose(object, rigidBody.def().planar);
    SnapObject(object, wanted);
    const bool samePosition = wanted.position == native->writtenPosition;
    const bool sameRotation = wanted.euler == native->writtenEuler;
    if (samePosition && sameRotation) return;

    // What game code wrote back unchanged keeps the body's exact value, not a rounded one.
    btRigidBody& body = *native->body;
    btTransform pose = ObjectFromBody(body.getWorldTransform(), native->centerOfMass);
    // Position and rotation are replaced separately: if game code changed only x, the body keeps
    // its exact rotation, with no round trip through degrees.
    if (!sameRotation) pose.setRotation(EulerDegreesToQuaternion(wanted.euler));
    if (!samePosition) pose.setOrigin(ToBullet(wanted.position));
    // Taken before the pose is overwritten, since CarryWelded works out the move from the old and
    // new transforms.
    const btTransform before = body.getWorldTransform();
    SetPoseExactly(body, BodyFromObject(pose, native->centerOfMass));
    impl_->world.updateSingleAabb(&body);
    if (native->isDynamic()) {
        body.activate(true);
        impl_->CarryWelded(*native, before);
    } else {
        impl_->WakeBodiesTouching(&body);
    }
    native->writtenPosition = wanted.position;
    native->writtenEuler = wanted.euler;
}

}  // namespace engine

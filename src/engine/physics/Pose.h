// Conversions between an object's pose (position, Euler degrees turned about z, then x, then y)
// and Bullet transforms, and between an object's frame and its body's centre-of-mass frame.
// Free functions without state; the physics world's private helpers.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/Vec3.h"

namespace engine::physics {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// An angle in degrees brought into [0, 360) (never -0 and never 360 after rounding).
float WrapDegrees(double degrees);

btQuaternion EulerDegreesToQuaternion(Vec3 degrees);
// Each angle in [0, 360); in the gimbal lock the z angle is 0.
Vec3 QuaternionToEulerDegrees(const btQuaternion& q);
// The turn about z of a rotation that turns (almost) only about z, in [0, 360).
float ZAngleDegrees(const btQuaternion& q);

btTransform PoseToTransform(Vec3 position, Vec3 eulerDegrees);

// The centre-of-mass frame of a body whose object has pose `objectPose`; `centerOfMass` is in
// the object's frame. Bullet's body frame is the centre-of-mass frame.
inline btTransform BodyFromObject(const btTransform& objectPose, Vec3 centerOfMass) {
    return objectPose * btTransform(btQuaternion::getIdentity(), ToBullet(centerOfMass));
}
inline btTransform ObjectFromBody(const btTransform& bodyPose, Vec3 centerOfMass) {
    return bodyPose * btTransform(btQuaternion::getIdentity(), -ToBullet(centerOfMass));
}

}  // namespace engine::physics

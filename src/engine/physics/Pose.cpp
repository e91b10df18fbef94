#include "engine/physics/Pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::physics {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

btQuaternion AboutAxis(double x, double y, double z, double degrees) {
    const double half = degrees / kDegrees * 0.5;
    const double s = std::sin(half);
    return {static_cast<btScalar>(x * s), static_cast<btScalar>(y * s),
            static_cast<btScalar>(z * s), static_cast<btScalar>(std::cos(half))};
}

}  // namespace

float WrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f;
    return f + 0.0f;  // turns -0 into 0
}

btQuaternion EulerDegreesToQuaternion(Vec3 degrees) {
    // Turned about z first, then x, then y (all about the world axes): q = qy * qx * qz.
    // A turn about z alone stays exact: the other two factors are identities.
    btQuaternion q = AboutAxis(0, 0, 1, degrees.z);
    if (degrees.x != 0) q = AboutAxis(1, 0, 0, degrees.x) * q;
    if (degrees.y != 0) q = AboutAxis(0, 1, 0, degrees.y) * q;
    return q;
}

Vec3 QuaternionToEulerDegrees(const btQuaternion& q) {
    const double x = q.x(), y = q.y(), z = q.z(), w = q.w();
    // Rows of R = Ry * Rx * Rz.
    const double m00 = 1 - 2 * (y * y + z * z);
    const double m02 = 2 * (x * z + y * w);
    const double m10 = 2 * (x * y + z * w);
    const double m11 = 1 - 2 * (x * x + z * z);
    const double m12 = 2 * (y * z - x * w);
    const double m20 = 2 * (x * z - y * w);
    const double m22 = 1 - 2 * (x * x + y * y);
    const double ax = std::asin(std::clamp(-m12, -1.0, 1.0));
    double ay, az;
    if (std::abs(m12) < 0.9999999) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    return {WrapDegrees(ax * kDegrees), WrapDegrees(ay * kDegrees), WrapDegrees(az * kDegrees)};
}

float ZAngleDegrees(const btQuaternion& q) {
    // Where the x axis points, seen in the plane.
    const double x = q.x(), y = q.y(), z = q.z(), w = q.w();
    return WrapDegrees(std::atan2(2 * (x * y + z * w), 1 - 2 * (y * y + z * z)) * kDegrees);
}

btTransform PoseToTransform(Vec3 position, Vec3 eulerDegrees) {
    return btTransform(EulerDegreesToQuaternion(eulerDegrees), ToBullet(position));
}

}  // namespace engine::physics

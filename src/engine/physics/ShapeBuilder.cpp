#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btMultiSphereShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "engine/physics/Pose.h"

namespace engine::physics {
namespace {

// Used when the origin lies on or outside the shape: a small sphere still gives a usable sweep.
constexpr float kSmallestInnerRadius = 0.01f;

float Positive(float radius) {
    return radius > kSmallestInnerRadius ? radius : kSmallestInnerRadius;
}

// Distance from the origin to the nearest face of the convex hull of `points`; 0 when the
// origin is not inside.
float HullInnerRadius(const std::vector<btVector3>& points) {
    btConvexHullComputer hull;
    hull.compute(&points[0].x(), sizeof(btVector3), static_cast<int>(points.size()), 0, 0);
    if (hull.faces.size() < 4) return 0;  // flat: nothing fits inside
    float nearest = std::numeric_limits<float>::max();
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* e0 = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e1 = e0->getNextEdgeOfFace();
        const btConvexHullComputer::Edge* e2 = e1->getNextEdgeOfFace();
        const btVector3& a = hull.vertices[e0->getSourceVertex()];
        const btVector3& b = hull.vertices[e1->getSourceVertex()];
        const btVector3& c = hull.vertices[e2->getSourceVertex()];
        btVector3 normal = (b - a).cross(c - b);
        if (normal.length2() <= 0) continue;
        normal.normalize();
        // Faces run counter-clockwise seen from outside, so the normal points out and the origin
        // is inside exactly when it lies behind every face.
        const float behind = normal.dot(a);
        if (behind <= 0) return 0;
        nearest = std::min(nearest, behind);
    }
    return nearest == std::numeric_limits<float>::max() ? 0 : nearest;
}

BuiltShape HullShape(std::vector<btVector3> points) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const btVector3& p : points) hull->addPoint(p, false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    const float inner = HullInnerRadius(points);
    return {std::move(hull), Positive(inner)};
}

BuiltShape Box(Vec3 half, Vec3 origin) {
    if (origin == Vec3{}) {
        return {std::make_unique<btBoxShape>(ToBullet(half)),
                Positive(std::min({half.x, half.y, half.z}))};
    }
    // A box whose centre is not the body's origin: Bullet boxes are centred, a hull is not.
    std::vector<btVector3> corners;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                    (i & 4) ? half.z : -half.z};
        corners.push_back(ToBullet(corner - origin));
    }
    return HullShape(std::move(corners));
}

BuiltShape Sphere(float radius, Vec3 origin) {
    if (origin == Vec3{}) return {std::make_unique<btSphereShape>(radius), Positive(radius)};
    const btVector3 centre = ToBullet(Vec3{} - origin);
    const btScalar radii[] = {radius};
    return {std::make_unique<btMultiSphereShape>(&centre, radii, 1),
            Positive(radius - centre.length())};
}

}  // namespace

BuiltShape BuildShape(const BodyShape& shape, Vec3 origin) {
    switch (shape.kind) {
        case BodyShape::Kind::Box:
            if (shape.halfExtents.x > 0 && shape.halfExtents.y > 0 && shape.halfExtents.z > 0)
                return Box(shape.halfExtents, origin);
            Log::Error("Physics: a box with a side of 0 or less; using a unit box");
            return Box({0.5f, 0.5f, 0.5f}, origin);
        case BodyShape::Kind::Sphere:
            if (shape.radius > 0) return Sphere(shape.radius, origin);
            Log::Error("Physics: a sphere with a radius of 0 or less; using radius 0.5");
            return Sphere(0.5f, origin);
        case BodyShape::Kind::ConvexHull: {
            if (shape.hullPoints.empty()) {
                Log::Error("Physics: a convex hull without points; using a unit box");
                return Box({0.5f, 0.5f, 0.5f}, origin);
            }
            std::vector<btVector3> points;
            points.reserve(shape.hullPoints.size());
            for (Vec3 p : shape.hullPoints) points.push_back(ToBullet(p - origin));
            return HullShape(std::move(points));
        }
    }
    return Box({0.5f, 0.5f, 0.5f}, origin);
}

}  // namespace engine::physics

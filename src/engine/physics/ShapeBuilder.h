// Builds the Bullet collision shape of a BodyShape. Shapes are given in the object's frame; the
// built shape is shifted so that `origin` (the body's centre of mass) is its own origin.
#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

#include "engine/RigidBody.h"

namespace engine::physics {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    // A sphere of this radius about the shape's origin lies inside the shape (continuous
    // collision sweeps it); never 0.
    float innerRadius = 0;
};

BuiltShape BuildShape(const BodyShape& shape, Vec3 origin);

}  // namespace engine::physics

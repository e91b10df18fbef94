// A collider seen only by ray casts, following a body at a fixed offset (the bottle's cap that the
// finger picks). Owned by PhysicsWorld; removed with its object or with the body it follows.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <memory>

namespace engine {
class Object;
}

namespace engine::physics {

struct NativeBody;

struct RayTarget {
    Object* object = nullptr;  // reported as the hit object; a child of the followed object
    NativeBody* follows = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> collider;
};

}  // namespace engine::physics

// A joint handle given to game code. A joint that Bullet cannot express (a kinematic or static body
// hinged to the world) has no constraint and does nothing. Welded bodies (a fixed joint) are one
// rigid piece: moving one by hand carries the other along. Owned by PhysicsWorld.
#pragma once

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <memory>

namespace engine {

namespace physics {
struct NativeBody;
}

class Joint {
public:
    physics::NativeBody* a = nullptr;
    physics::NativeBody* b = nullptr;  // nullptr: jointed to the world
    std::unique_ptr<btTypedConstraint> constraint;
    bool weld = false;
};

}  // namespace engine

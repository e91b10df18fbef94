// A joint handle given to game code. A joint that Bullet cannot express (a kinematic or static body
// hinged to the world) has no constraint and does nothing. Welded bodies (a fixed joint or a
// slider) move as one piece when one is moved by hand: the other is carried along. Owned by
// PhysicsWorld.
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
    // Sliders: the axis in a's centre-of-mass frame and the drag along it (per second).
    btVector3 slideAxis{0, 0, 0};
    float slideDamping = 0;
};

}  // namespace engine

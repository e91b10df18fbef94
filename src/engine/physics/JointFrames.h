// The world's side of a joint that holds a body to the world: Bullet keeps that side as a frame
// (or a pivot) in world coordinates, so when the whole world is moved the frame must move too.
// A free function without state; the physics world's private helper.
#pragma once

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace engine::physics {

// Moves the world's side of `joint` by `offset` (nothing for a joint between two bodies). False
// for a kind of joint it does not know, which then stays where it was.
bool MoveWorldSide(btTypedConstraint& joint, const btVector3& offset);

}  // namespace engine::physics

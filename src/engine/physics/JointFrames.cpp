/*
 * Shifts the world's end of a joint in place, whichever side that end is on. Comparing body
 * addresses finds the side, then the constraint type picks the Bullet class whose frame or pivot
 * moves. Only the origin changes, so the joint's axes keep their direction.
 */
#include "engine/physics/JointFrames.h"

#include <btBulletDynamicsCommon.h>

namespace engine::physics {
namespace {

// The frame of the side that is the world, in a joint that keeps both sides' frames.
template <class Kind>
btTransform& WorldFrame(btTypedConstraint& joint, bool worldIsA) {
    // The cast is unchecked: Kind must be the joint's own class or a base of it, which the switch
    // on the constraint type ensures.
    auto& typed = static_cast<Kind&>(joint);
    return worldIsA ? typed.getFrameOffsetA() : typed.getFrameOffsetB();
}

}  // namespace

bool MoveWorldSide(btTypedConstraint& joint, const btVector3& offset) {
    btRigidBody& world = btTypedConstraint::getFixedBody();
    const bool worldIsA = &joint.getRigidBodyA() == &world;
    if (!worldIsA && &joint.getRigidBodyB() != &world) return true;
    switch (joint.getConstraintType()) {
        case HINGE_CONSTRAINT_TYPE:
            WorldFrame<btHingeConstraint>(joint, worldIsA).getOrigin() += offset;
            return true;
        case SLIDER_CONSTRAINT_TYPE:
            WorldFrame<btSliderConstraint>(joint, worldIsA).getOrigin() += offset;
            return true;
        case D6_CONSTRAINT_TYPE:
        // Bullet's spring class derives from btGeneric6DofConstraint, so one cast serves both.
        case D6_SPRING_CONSTRAINT_TYPE:
            WorldFrame<btGeneric6DofConstraint>(joint, worldIsA).getOrigin() += offset;
            return true;
        case D6_SPRING_2_CONSTRAINT_TYPE:
        // Likewise, btFixedConstraint derives from btGeneric6DofSpring2Constraint.
        case FIXED_CONSTRAINT_TYPE:
            WorldFrame<btGeneric6DofSpring2Constraint>(joint, worldIsA).getOrigin() += offset;
            return true;
        case CONETWIST_CONSTRAINT_TYPE: {
            auto& cone = static_cast<btConeTwistConstraint&>(joint);
            // The cone's frames can only be read through its getters, so copies are changed and
            // set together.
            btTransform a = cone.getFrameOffsetA(), b = cone.getFrameOffsetB();
            (worldIsA ? a : b).getOrigin() += offset;
            cone.setFrames(a, b);
            return true;
        }
        case POINT2POINT_CONSTRAINT_TYPE: {
            auto& ball = static_cast<btPoint2PointConstraint&>(joint);
            if (worldIsA)
                ball.setPivotA(ball.getPivotInA() + offset);
            else
                ball.setPivotB(ball.getPivotInB() + offset);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine::physics

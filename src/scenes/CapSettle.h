// Lets a bottle that comes down on its cap settle there in about a second instead of rocking for
// two: while a thrown bottle touches the table standing near its cap, its rocking is damped a
// little more each physics step. Only the scene's own feel: where it ends up and how it is judged
// stay the physics' and the rules'. It sits on the bottle's object, which receives the contacts.
#pragma once

#include "engine/Behaviour.h"

class ControlBotella;

namespace engine {
class RigidBody;
}  // namespace engine

namespace scenes {

class CapSettle : public engine::Behaviour {
public:
    // Set in the scene.
    ControlBotella* bottle = nullptr;
    engine::RigidBody* water = nullptr;

    void OnContactStay(const engine::Contact& contact) override;
};

}  // namespace scenes

// The pop-up of a landing without a loop: flies up once created and is gone 3 s later.
#pragma once

#include "engine/Behaviour.h"
#include "engine/RigidBody.h"

class NotLoopedPopUp : public engine::Behaviour {
public:
    engine::RigidBody* rb = nullptr;  // the pop-up's own body, set in the template

    void Awake() override;
};

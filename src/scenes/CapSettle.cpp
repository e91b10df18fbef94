#include "scenes/CapSettle.h"

#include <cmath>

#include "engine/GameTime.h"
#include "engine/Object.h"
#include "engine/RigidBody.h"
#include "engine/Runtime.h"
#include "game/ControlBotella.h"

namespace scenes {
namespace {

// Degrees from standing on the cap within which the rocking is damped, and the damping's rate
// per game second on top of the bodies' own.
constexpr float kNearCap = 25;
constexpr float kRockDamping = 5;

}  // namespace

void CapSettle::OnContactStay(const engine::Contact& contact) {
    if (!contact.other || contact.other->name() != "Suelo") return;
    if (!bottle->touchBlocked || bottle->botellaAgarrada) return;  // only a thrown bottle
    const float roll = std::fmod(std::fmod(object().eulerAngles().z, 360.0f) + 360.0f, 360.0f);
    if (std::abs(roll - 180) > kNearCap) return;
    const float keep = std::exp(-kRockDamping * runtime().time().deltaTime());
    for (engine::RigidBody* body : {bottle->rbBotella, water}) {
        body->SetAngularVelocity(body->angularVelocity() * keep);
        body->SetVelocity(body->velocity() * keep);
    }
}

}  // namespace scenes

#include "scenes/FlightFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/RigidBody.h"
#include "engine/Runtime.h"
#include "game/ControlBotella.h"
#include "scenes/BottleShape.h"

namespace scenes {
namespace {

// The bottle fits in a circle of this radius about the middle of its axis, plus some sky.
constexpr float kBottleRadius = 3.4f;
constexpr float kMargin = 1.5f;
// The view widens ahead of a climbing bottle by where it will be this much later (game seconds).
constexpr float kLookAhead = 0.35f;
// Easing rates per game second: out quickly (the bottle must stay in view), back in gently.
constexpr float kWidenRate = 10.0f;
constexpr float kNarrowRate = 1.6f;

float Degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

}  // namespace

float FlightFraming::FovToShow(engine::Vec3 centre) const {
    const engine::Vec3 eye = camera->object().position();
    const float depth = centre.z - eye.z;
    if (depth <= 0) return widestFovDegrees;
    const engine::Device& device = runtime().device();
    const float aspect = camera->Aspect(static_cast<float>(device.screenWidth),
                                        static_cast<float>(device.screenHeight));
    const float reach = kBottleRadius + kMargin;
    const float halfHeight =
        std::max(std::abs(centre.y - eye.y) + reach,
                 (std::abs(centre.x - eye.x) + reach) / std::max(aspect, 0.1f));
    const float fov = 2 * Degrees(std::atan(halfHeight / depth));
    return std::clamp(fov, restingFovDegrees, widestFovDegrees);
}

void FlightFraming::Update() {
    const float dt = runtime().time().deltaTime();
    if (dt <= 0) return;
    if (runtime().pointer().held() && controller->botellaAgarrada) return;
    // The middle of the bottle's axis, turned with the bottle.
    const float roll = bottle->eulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    const float along = (bottle::kCapHeight - bottle::kBodyHeight) / 2;
    const engine::Vec3 centre =
        bottle->position() + engine::Vec3{-std::sin(roll) * along, std::cos(roll) * along, 0};
    const engine::Vec3 ahead = centre + water->velocity() * kLookAhead;
    const float target = std::max(FovToShow(centre), FovToShow(ahead));
    float& fov = camera->verticalFovDegrees;
    const float rate = target > fov ? kWidenRate : kNarrowRate;
    fov += (target - fov) * (1 - std::exp(-rate * dt));
}

}  // namespace scenes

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
#include "scenes/ScreenProjection.h"

namespace scenes {
namespace {

// The bottle fits in a circle of this radius about the middle of its axis, plus some sky.
constexpr float kBottleRadius = 3.4f;
constexpr float kMargin = 1.5f;
// The view follows a climbing bottle by where it will be this much later (game seconds).
constexpr float kLookAhead = 0.35f;
// The bottle's length as a share of the view's height below which it is hard to watch; the
// view narrows (turning further up) rather than shrink it past this.
constexpr float kReadableShare = 0.11f;
constexpr float kNarrowestFovDegrees = 24;
// The level view may ask for this much; what is shown keeps to the widest view, turning up
// instead. The level view eases over the whole range, so that after a flight it comes back the
// same way whatever the widest view.
constexpr float kLevelWidestDegrees = 150;
// Easing rates per game second: quickly where the bottle needs the view, gently back.
constexpr float kFollowRate = 10.0f;
constexpr float kReturnRate = 1.6f;
// Closer than this to level (degrees), the view is level exactly: the resting view is the
// resting view, not something near it.
constexpr float kSnapDegrees = 1e-4f;
// Up to this level view (degrees) the bottle is at rest or nearly, and the screen shows the
// resting view exactly (RestingView: a swipe to the top edge drags the bottle all the way, and
// it maps to the same world on every screen); over the next kBlendDegrees the view becomes the
// one that frames the flight.
constexpr float kRestUntilDegrees = 66;
constexpr float kBlendDegrees = 8;

float Degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

// Eases `value` toward `target` at `rate` per second over `dt`.
float Ease(float value, float target, float rate, float dt) {
    const float eased = value + (target - value) * (1 - std::exp(-rate * dt));
    return std::abs(target - eased) < kSnapDegrees ? target : eased;
}

}  // namespace

float FlightFraming::LevelFovToShow(engine::Vec3 centre) const {
    const engine::Vec3 eye = camera->object().position();
    const float depth = centre.z - eye.z;
    if (depth <= 0) return kLevelWidestDegrees;
    const float reach = kBottleRadius + kMargin;
    const float halfHeight = std::max(std::abs(centre.y - eye.y) + reach,
                                      (std::abs(centre.x - eye.x) + reach) / Aspect());
    const float fov = 2 * Degrees(std::atan(halfHeight / depth));
    return std::clamp(fov, restingFovDegrees, kLevelWidestDegrees);
}

float FlightFraming::Aspect() const {
    const engine::Device& device = runtime().device();
    return std::max(ViewBandAspect(static_cast<float>(device.screenWidth),
                                   static_cast<float>(device.screenHeight)),
                    0.1f);
}

FlightFraming::Edges FlightFraming::EdgesToShow(engine::Vec3 centre, engine::Vec3 ahead,
                                                float levelHalf) const {
    const engine::Vec3 eye = camera->object().position();
    const float reach = kBottleRadius + kMargin;
    // The angles the bottle and its margin take above the level of the eye, and across.
    float high = -90, low = 90, across = 0;
    for (engine::Vec3 p : {centre, ahead}) {
        const engine::Vec3 rel = p - eye;
        const float distance = std::max(rel.Length(), reach + 0.1f);
        const float elevation = Degrees(std::atan2(rel.y, std::max(rel.z, 0.1f)));
        const float radius = Degrees(std::asin(reach / distance));
        high = std::max(high, elevation + radius);
        low = std::min(low, elevation - radius);
        across = std::max(across,
                          2 * Degrees(std::atan((std::abs(rel.x) + reach) / (Aspect() * distance))));
    }
    Edges edges{std::max(high, levelHalf), -levelHalf};
    // The widest view in which the bottle is still drawn large enough to watch.
    const float distance = (centre - eye).Length();
    const float readable = 2 * Degrees(std::atan(bottle::kTotalHeight /
                                                 (2 * kReadableShare * std::max(distance, 1.0f))));
    const float widest =
        std::max(std::min(widestFovDegrees, readable), std::max(kNarrowestFovDegrees, across));
    // Past that the bottom edge rises off the table, as far as the bottle lets it.
    if (edges.top - edges.bottom > widest)
        edges.bottom = std::max(-levelHalf, std::min(edges.top - widest, low));
    if (edges.top - edges.bottom < across) edges.top = edges.bottom + across;
    // A bottle heading away fast may ask for more; the view keeps to its widest.
    edges.bottom = std::max(edges.bottom, edges.top - widestFovDegrees);
    return edges;
}

void FlightFraming::Start() {
    levelFov_ = restingFovDegrees;
    Apply();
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
    // The level view as wide as the bottle asks (the resting one when it stands), eased on its
    // own: a bottle at rest jitters by far less than a pixel, and the view smooths that out the
    // same way whatever flight came before.
    const float level = std::max(LevelFovToShow(centre), LevelFovToShow(ahead));
    const float levelRate = level > levelFov_ ? kFollowRate : kReturnRate;
    levelFov_ += (level - levelFov_) * (1 - std::exp(-levelRate * dt));
    // How far the top and bottom edges stand above the level view's: the view turned up.
    const float levelHalf = std::min(level, widestFovDegrees) / 2;
    const Edges target = EdgesToShow(centre, ahead, levelHalf);
    up_ = Ease(up_, target.top - levelHalf, kFollowRate, dt);
    raise_ = Ease(raise_, target.bottom + levelHalf, kFollowRate, dt);
    Apply();
}

void FlightFraming::Apply() {
    const float levelHalf = std::min(levelFov_, widestFovDegrees) / 2;
    const float top = levelHalf + up_;
    const float bottom = std::max(-levelHalf + raise_, top - widestFovDegrees);
    const float flight = std::clamp((levelFov_ - kRestUntilDegrees) / kBlendDegrees, 0.0f, 1.0f);
    const float half = std::tan((top - bottom) / 2 * std::numbers::pi_v<float> / 180.0f);
    const ViewBand rest = RestingView();
    const ViewBand view{flight * (top + bottom) / 2, rest.upper + (half - rest.upper) * flight,
                        rest.lower + (-half - rest.lower) * flight};
    const engine::Device& device = runtime().device();
    FitViewToScreen(*camera, view, static_cast<float>(device.screenWidth),
                    static_cast<float>(device.screenHeight));
}

}  // namespace scenes

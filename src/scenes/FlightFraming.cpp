#include "scenes/FlightFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Pointer.h"
#include "engine/RigidBody.h"
#include "engine/Runtime.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "game/ControlBotella.h"
#include "scenes/BottleShape.h"
#include "scenes/ScreenProjection.h"

namespace scenes {
namespace {

// The bottle fits in a circle of this radius about the middle of its axis, plus some sky.
constexpr float kBottleRadius = 3.4f;
constexpr float kMargin = 1.5f;
// The view follows a climbing bottle by where it will be this much later (game seconds), while
// the bottle is this high over the table (world units): a bounce on landing leads nowhere.
constexpr float kLookAhead = 0.35f;
constexpr float kLeadHeight = 3.0f;
constexpr float kFloorTop = -6;
// Share of the view kept free between the Game screen's elements and the bottle.
constexpr float kClearGap = 0.02f;
// The bottle's length as a share of the view's height below which it is hard to watch; the
// view narrows (turning further up) rather than shrink it past this.
constexpr float kReadableShare = 0.09f;
constexpr float kNarrowestFovDegrees = 12;
// The level view may ask for this much; what is shown keeps to the widest view, turning up
// instead. The level view eases over the whole range, so that after a flight it comes back the
// same way whatever the widest view.
constexpr float kLevelWidestDegrees = 150;
// Easing rates per game second: quickly while the bottle flies, and back home, once it is at the
// table, at one rate for every part of the view, so that it settles in one move.
constexpr float kFollowRate = 14.0f;
constexpr float kReturnRate = 4.5f;
constexpr float kWidenRate = 10.0f;  // the level view, widening for a bottle off to the side
constexpr float kSettleRate = 1.6f;  // back from a widening while the bottle never flew
// Closer than this to level (degrees), the view is level exactly: the resting view is the
// resting view, not something near it.
constexpr float kSnapDegrees = 1e-4f;
// Up to this level view (degrees), with the view neither turned up nor raised, the bottle is at
// rest or nearly, and the screen shows the resting view exactly (RestingView: a swipe to the top
// edge drags the bottle all the way, and it maps to the same world on every screen); over the
// next kBlendDegrees of widening, or of turning up and raising together, the view becomes the
// one that frames the flight.
constexpr float kRestUntilDegrees = 66;
constexpr float kBlendDegrees = 8;

float Degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }
float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// How many degrees the top `share` of a view `fov` degrees high spans.
float TopBand(float fov, float share) {
    const float half = Radians(fov / 2);
    return fov / 2 - Degrees(std::atan((1 - 2 * share) * std::tan(half)));
}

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

float FlightFraming::ViewAspect() const {
    const engine::Device& device = runtime().device();
    return std::max(camera->Aspect(static_cast<float>(device.screenWidth),
                                   static_cast<float>(device.screenHeight)),
                    0.1f);
}

float FlightFraming::Aspect() const {
    const engine::Device& device = runtime().device();
    return std::max(ViewBandAspect(static_cast<float>(device.screenWidth),
                                   static_cast<float>(device.screenHeight)),
                    0.1f);
}

FlightFraming::Edges FlightFraming::EdgesToShow(engine::Vec3 centre, engine::Vec3 ahead,
                                                float levelHalf, float keepClear) const {
    const engine::Vec3 eye = camera->object().position();
    const float reach = kBottleRadius + kMargin;
    // The angles the bottle and its margin take above the level of the eye, and across.
    struct Span {
        float high = -90, low = 90;
    };
    float across = 0;
    auto spanOf = [&](engine::Vec3 p) {
        const engine::Vec3 rel = p - eye;
        const float distance = std::max(rel.Length(), reach + 0.1f);
        const float elevation = Degrees(std::atan2(rel.y, std::max(rel.z, 0.1f)));
        const float radius = Degrees(std::asin(reach / distance));
        across = std::max(
            across, 2 * Degrees(std::atan((std::abs(rel.x) + reach) / (ViewAspect() * distance))));
        return Span{elevation + radius, elevation - radius};
    };
    const Span bottleSpan = spanOf(centre), aheadSpan = spanOf(ahead);
    // The widest view in which the bottle is still drawn large enough to watch.
    const float distance = (centre - eye).Length();
    const float readable =
        2 *
        Degrees(std::atan(bottle::kTotalHeight / (2 * kReadableShare * std::max(distance, 1.0f))));
    const float widest =
        std::max(std::min(widestFovDegrees, readable), std::max(kNarrowestFovDegrees, across));
    // From the level view: the top edge over the span with the covered band above it, and past
    // the widest view the bottom edge off the table (the band depends on the view's height:
    // a few rounds settle it).
    auto fit = [&](Span span) {
        Edges edges{std::max(span.high, levelHalf), -levelHalf};
        for (int round = 0; round < 4; ++round) {
            edges.top =
                std::max(levelHalf, span.high + TopBand(edges.top - edges.bottom, keepClear));
            edges.bottom = std::max(-levelHalf, edges.top - widest);
        }
        if (edges.top - edges.bottom < across) edges.top = edges.bottom + across;
        edges.topAtLeast = bottleSpan.high + TopBand(edges.top - edges.bottom, keepClear);
        edges.bottomAtMost = bottleSpan.low;
        edges.highest = std::max(widest, edges.topAtLeast - edges.bottomAtMost);
        return edges;
    };
    const Edges led =
        fit({std::max(bottleSpan.high, aheadSpan.high), std::min(bottleSpan.low, aheadSpan.low)});
    // Where leading the view would cut the bottle off its bottom, the bottle comes first.
    return led.bottom <= bottleSpan.low ? led : fit(bottleSpan);
}

float FlightFraming::CoveredShare() const {
    if (!gameScreen || !gameScreen->activeInHierarchy()) return 0;
    const engine::Device& device = runtime().device();
    const float w = static_cast<float>(device.screenWidth),
                h = static_cast<float>(device.screenHeight);
    const engine::ViewportRect& v = camera->viewport;
    const float viewTop = (1 - v.y - v.height) * h, viewHeight = v.height * h;
    if (w <= 0 || viewHeight <= 0) return 0;
    float lowest = viewTop;
    for (const engine::Object* element : gameScreen->children()) {
        const auto* rect = element->Get<engine::UiRect>();
        if (!rect || !element->activeInHierarchy()) continue;
        const engine::Vec2 centre = rect->CanvasCentre();
        lowest = std::max(
            lowest,
            engine::UiSystem::CanvasToScreen({centre.x, centre.y - rect->size.y / 2}, w, h).y);
    }
    const float share = (lowest - viewTop) / viewHeight;
    return share > 0 ? std::min(share + kClearGap, 0.5f) : 0;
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
    // Led only while high over the table; at the table the view goes home.
    const bool overTable = centre.y - kBottleRadius > kFloorTop + kLeadHeight;
    const engine::Vec3 heading = centre + water->velocity() * kLookAhead;
    const engine::Vec3 ahead = overTable ? heading : centre;
    flown_ = flown_ || overTable;
    // After a flight every part of the view goes home at one rate; a bottle only settling on the
    // table (as when a game starts) is followed as gently as ever.
    const float rate = overTable ? kFollowRate : flown_ ? kReturnRate : kSettleRate;
    // The level view as wide as the bottle asks (the resting one when it stands), eased on its
    // own: a bottle at rest jitters by far less than a pixel, and the view smooths that out the
    // same way whatever flight came before.
    const float level = std::max(LevelFovToShow(centre), LevelFovToShow(flown_ ? ahead : heading));
    const float levelRate = level > levelFov_ ? kWidenRate : rate;
    // Snapped once close: at rest the view is what the bottle's place asks, whatever came before,
    // so a flick from the resting bottle meets the same view after any flight.
    levelFov_ = Ease(levelFov_, level, levelRate, dt);
    // How far the top and bottom edges stand above the level view's: the view turned up.
    const float levelHalf = std::min(level, widestFovDegrees) / 2;
    const Edges target = EdgesToShow(centre, ahead, levelHalf, CoveredShare());
    up_ = Ease(up_, target.top - levelHalf, rate, dt);
    raise_ = Ease(raise_, target.bottom + levelHalf, rate, dt);
    KeepTo(target);
    if (!overTable && up_ == 0 && raise_ == 0 && std::abs(levelFov_ - level) < kSnapDegrees)
        flown_ = false;  // home
    Apply();
}

FlightFraming::Edges FlightFraming::Shown() const {
    const float levelHalf = std::min(levelFov_, widestFovDegrees) / 2;
    const float top = levelHalf + up_;
    return {top, std::max(-levelHalf + raise_, top - widestFovDegrees)};
}

void FlightFraming::KeepTo(const Edges& target) {
    // The easing may lag a fast bottle: the view it gives is pushed as far as the bottle needs,
    // and the easing goes on from there, so the push is no jump back later.
    const float levelHalf = std::min(levelFov_, widestFovDegrees) / 2;
    Edges shown = Shown();
    shown.top = std::max(shown.top, target.topAtLeast);
    // Never lower than the level view: the table's front is the floor of every view.
    const float bottomAtMost = std::max(target.bottomAtMost, -levelHalf);
    shown.bottom = std::min(std::max(shown.bottom, shown.top - target.highest), bottomAtMost);
    up_ = shown.top - levelHalf;
    raise_ = shown.bottom + levelHalf;
}

void FlightFraming::Apply() {
    const engine::Device& device = runtime().device();
    const float w = static_cast<float>(device.screenWidth),
                h = static_cast<float>(device.screenHeight);
    // How far the view is from rest: widened past the resting range, or turned up or raised.
    const float away = std::max(levelFov_ - kRestUntilDegrees, std::abs(up_) + std::abs(raise_));
    const float flight = std::clamp(away / kBlendDegrees, 0.0f, 1.0f);
    // The flight's view is what the viewport shows, edge to edge (the Game screen's elements and
    // the bottle's size are measured on it), given as the canvas's band's view that puts it there.
    const Edges shown = Shown();
    const float tanHalf = std::tan(Radians(shown.top - shown.bottom) / 2);
    const float band = w / Aspect(), bandTop = (h - band) / 2;
    const engine::ViewportRect& v = camera->viewport;
    const float viewTop = (1 - v.y - v.height) * h, viewHeight = v.height * h;
    const float perRow = viewHeight > 0 ? 2 * tanHalf / viewHeight : 0;
    const float upper = tanHalf + perRow * (viewTop - bandTop), lower = upper - perRow * band;
    const ViewBand rest = RestingView();
    const ViewBand view{flight * (shown.top + shown.bottom) / 2,
                        rest.upper + (upper - rest.upper) * flight,
                        rest.lower + (lower - rest.lower) * flight};
    FitViewToScreen(*camera, view, w, h);
}

}  // namespace scenes

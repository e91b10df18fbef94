/*
 * Plays one finger flick at a time through the real game scene in fixed steps and measures what
 * follows. Each play builds its own runtime, presses the cap, feeds one pointer position per step,
 * releases, then watches until a landing is judged or the watch ends. The judgement is read from
 * outside, by new floor marks or a pop-up appearing in the scene. The helpers convert world points
 * to pixels and measure how the bottle is drawn, which feeds the visibility counts.
 */
#include "tests/game/FlickSweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/ControlBotella.h"
#include "scenes/BottleShape.h"
#include "scenes/GameScene.h"

namespace testing_support {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Drops the depth, so callers must pass points in front of the camera; SeeBottle needs that check
// and projects for itself.
engine::Vec2 OnScreen(engine::Runtime& rt, engine::Vec3 world) {
    engine::Vec3 p = rt.scene()->mainCamera()->WorldToScreenPoint(
        world, static_cast<float>(rt.device().screenWidth),
        static_cast<float>(rt.device().screenHeight));
    return {p.x, p.y};
}

size_t Count(engine::Scene& scene, const char* tag) { return scene.FindAllWithTag(tag).size(); }

// Where the bottle is drawn: whether every corner of its outline lies inside the main camera's
// view, and how long its axis is drawn as a share of the view's height.
struct BottleOnScreen {
    bool whole = true;
    // Stays 0 when either end of the axis is behind the camera, which puts it below
    // kReadableShare.
    float lengthShare = 0;
};

BottleOnScreen SeeBottle(engine::Runtime& rt, const engine::Object& bottle) {
    const engine::Camera& camera = *rt.scene()->mainCamera();
    const float w = static_cast<float>(rt.device().screenWidth);
    const float h = static_cast<float>(rt.device().screenHeight);
    const engine::ViewportRect& v = camera.viewport;
    const float roll = bottle.eulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    // As the picture is drawn: turned by the roll, standing facing the camera.
    auto world = [&](engine::Vec3 local) {
        return camera.FacingPoint(bottle.position(),
                                  {local.x * std::cos(roll) - local.y * std::sin(roll),
                                   local.x * std::sin(roll) + local.y * std::cos(roll), 0});
    };
    BottleOnScreen seen;
    for (engine::Vec3 local : scenes::bottle::HullPoints()) {
        const engine::Vec3 p = camera.WorldToScreenPoint(world(local), w, h);
        // The viewport is measured from the bottom but screen y from the top, hence the flip: with
        // y 0.1, height 0.6 and h 1000, the visible rows run from 300 to 900.
        if (p.z <= 0 || p.x < v.x * w || p.x > (v.x + v.width) * w ||
            p.y < (1 - v.y - v.height) * h || p.y > (1 - v.y) * h)
            seen.whole = false;
    }
    const engine::Vec3 base =
        camera.WorldToScreenPoint(world({0, -scenes::bottle::kBodyHeight, 0}), w, h);
    const engine::Vec3 top =
        camera.WorldToScreenPoint(world({0, scenes::bottle::kCapHeight, 0}), w, h);
    if (base.z > 0 && top.z > 0)
        seen.lengthShare = std::hypot(top.x - base.x, top.y - base.y) / (v.height * h);
    return seen;
}

// Lifts the hanging bottle and swings it left and right twice before the flick.
engine::Vec2 Swing(engine::Runtime& rt, engine::Vec2 cap, float pixelsPerUnit) {
    engine::Vec2 at = cap;
    constexpr int kFrames = 60;
    for (int i = 1; i <= kFrames; ++i) {
        // Sixty frames cover two whole sine cycles, so the finger ends above the cap again, three
        // units up. The lift itself is complete at frame 15. The cap must already be pressed.
        const float phase = 2 * std::numbers::pi_v<float> * 2 * i / kFrames;
        at = {cap.x + std::sin(phase) * 3 * pixelsPerUnit,
              cap.y - std::min(1.0f, i / 15.0f) * 3 * pixelsPerUnit};
        rt.pointer().Feed(true, at);
        rt.Step(kFrame);
    }
    return at;
}

}  // namespace

std::vector<float> FlickDurations() { return {0.05f, 0.08f, 0.12f, 0.18f, 0.3f}; }

// Duration varies fastest, so each run of five entries shares a direction and length. The two
// parts give 7 * 9 * 5 = 315 flicks from rest and 3 * 4 * 5 = 60 after a swing.
std::vector<Flick> FingerFlickGrid() {
    std::vector<Flick> grid;
    for (float dir : {-45.f, -30.f, -15.f, 0.f, 15.f, 30.f, 45.f})
        for (float length : {2.f, 5.f, 8.f, 11.f, 14.f, 17.f, 20.f, 23.f, 26.f})
            for (float seconds : FlickDurations()) grid.push_back({dir, length, seconds});
    for (float dir : {-30.f, 0.f, 30.f})
        for (float length : {5.f, 11.f, 17.f, 23.f})
            for (float seconds : FlickDurations()) grid.push_back({dir, length, seconds, true});
    return grid;
}

FlickResult PlayFlick(const Flick& flick, unsigned seed) {
    engine::Runtime rt(engine::RuntimeOptions{.storePath = ":memory:", .seed = seed});
    scenes::RegisterGame(rt);
    rt.LoadSceneNow(scenes::kGameSceneName);
    for (int i = 0; i < 10; ++i) rt.Step(kFrame);
    engine::Scene& scene = *rt.scene();
    engine::Object& bottleObject = *scene.Find("Botella");
    auto& bottle = *bottleObject.Get<ControlBotella>();

    // World units to screen pixels at the bottle's depth.
    engine::Vec2 cap = OnScreen(rt, bottleObject.FindChild("Tapon")->position());
    engine::Vec2 oneUp =
        OnScreen(rt, bottleObject.FindChild("Tapon")->position() + engine::Vec3{0, 1, 0});
    // Screen y grows downwards, so the point one unit up has the smaller y and the scale comes out
    // positive.
    const float pixelsPerUnit = cap.y - oneUp.y;
    const float rad = flick.directionDegrees * std::numbers::pi_v<float> / 180.0f;
    // Straight up gives dx 0 and a negative dy. At 45 degrees, 10 units and 20 pixels per unit,
    // the finger moves about 141 pixels right and 141 up.
    const float dx = std::sin(rad) * flick.lengthUnits * pixelsPerUnit;
    const float dy = -std::cos(rad) * flick.lengthUnits * pixelsPerUnit;
    // Rounded to whole frames: 0.08 s is 4.8 frames and becomes 5. The minimum of one keeps the
    // division in the loop below valid.
    const int frames = std::max(1, static_cast<int>(std::lround(flick.seconds / kFrame)));

    rt.pointer().Feed(true, cap);
    rt.Step(kFrame);
    const engine::Vec2 from = flick.afterSwing ? Swing(rt, cap, pixelsPerUnit) : cap;
    engine::Vec2 at = from;
    for (int i = 1; i <= frames; ++i) {
        at = {from.x + dx * i / frames, from.y + dy * i / frames};
        rt.pointer().Feed(true, at);
        rt.Step(kFrame);
    }
    // Lifts at the last dragged point, so the release adds no movement of its own.
    rt.pointer().Feed(false, at);
    rt.Step(kFrame);

    FlickResult result{flick};
    const double released = rt.time().gameTime();
    // Baselines for the marks: only a count that rises above these is a judgement of this flick.
    const size_t blue = Count(scene, "ManchaSueloAzul"), gold = Count(scene, "ManchaSueloDorada"),
                 red = Count(scene, "ManchaSueloRoja");
    for (int i = 0; i < 60 * 12; ++i) {
        // Taken before the step because a reset shows only as a jump from below the floor to high
        // above it within one step.
        const float yBefore = bottleObject.position().y;
        rt.Step(kFrame);
        if (yBefore < -4.5f && bottleObject.position().y > 15) ++result.fallResets;
        result.longestAirSeconds = std::max(result.longestAirSeconds, bottle.contadorAereo);
        // One frame of counted air time, about 0.017 s, stays under this 0.025 s threshold, so a
        // single frame without contact is not flight.
        if (bottle.contadorAereo > 1.5f * kFrame) {
            ++result.airborneFrames;
            const BottleOnScreen seen = SeeBottle(rt, bottleObject);
            if (seen.whole) ++result.inViewFrames;
            // Counted only within the in-view frames, so watchable never exceeds in-view, nor
            // in-view airborne.
            if (seen.whole && seen.lengthShare >= kReadableShare) ++result.watchableFrames;
        }
        const engine::Camera& camera = *scene.mainCamera();
        result.widestFovDegrees = std::max(result.widestFovDegrees, camera.verticalFovDegrees);
        // Pitch is negative when the camera looks up, so the sign is turned to record degrees
        // above level.
        result.highestPitchDegrees = std::max(result.highestPitchDegrees, -camera.PitchDegrees());
        bool popUp = scene.Find("NotLoopedPopUp") != nullptr;
        if (Count(scene, "ManchaSueloAzul") > blue)
            result.outcome = landing::Outcome::Normal;
        else if (Count(scene, "ManchaSueloDorada") > gold)
            result.outcome = landing::Outcome::Epic;
        else if (Count(scene, "ManchaSueloRoja") > red)
            result.outcome = landing::Outcome::Fail;
        else if (popUp)
            result.outcome = landing::Outcome::NotLooped;
        // Without an outcome, the watch ends early only once the bottle has collided, touch is
        // unblocked and over 3 game seconds have passed since release. That case, like running out
        // of the 720 steps, leaves judged false.
        if (result.outcome != landing::Outcome::None ||
            (bottle.yaColisiono && !bottle.touchBlocked && rt.time().gameTime() - released > 3)) {
            result.judged = result.outcome != landing::Outcome::None;
            break;
        }
    }
    // Filled in for unjudged flicks too, where it is just how long the watch lasted.
    result.secondsToJudgement = static_cast<float>(rt.time().gameTime() - released);
    return result;
}

std::string OutcomeName(landing::Outcome outcome) {
    switch (outcome) {
        case landing::Outcome::Normal:
            return "normal";
        case landing::Outcome::Epic:
            return "epic";
        case landing::Outcome::NotLooped:
            return "not-looped";
        case landing::Outcome::Fail:
            return "fail";
        case landing::Outcome::None:
            return "-";
    }
    return "?";
}

// Not-looped takes L because N already stands for normal; a value outside the enumerators gives a
// question mark.
char OutcomeLetter(landing::Outcome outcome) {
    switch (outcome) {
        case landing::Outcome::Normal:
            return 'N';
        case landing::Outcome::Epic:
            return 'E';
        case landing::Outcome::NotLooped:
            return 'L';
        case landing::Outcome::Fail:
            return 'F';
        case landing::Outcome::None:
            return '-';
    }
    return '?';
}

}  // namespace testing_support

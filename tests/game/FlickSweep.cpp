#include "tests/game/FlickSweep.h"

#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/ControlBotella.h"
#include "scenes/GameScene.h"

namespace testing_support {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Vec2 OnScreen(engine::Runtime& rt, engine::Vec3 world) {
    engine::Vec3 p = rt.scene()->mainCamera()->WorldToScreenPoint(
        world, static_cast<float>(rt.device().screenWidth), static_cast<float>(rt.device().screenHeight));
    return {p.x, p.y};
}

size_t Count(engine::Scene& scene, const char* tag) { return scene.FindAllWithTag(tag).size(); }

}  // namespace

std::vector<Flick> FingerFlickGrid() {
    std::vector<Flick> grid;
    for (float dir : {-45.f, -30.f, -15.f, 0.f, 15.f, 30.f, 45.f})
        for (float length : {2.f, 5.f, 8.f, 11.f, 14.f, 17.f, 20.f})
            for (float seconds : {0.06f, 0.1f, 0.15f, 0.25f, 0.4f}) grid.push_back({dir, length, seconds});
    return grid;
}

FlickResult PlayFlick(const Flick& flick, unsigned seed) {
    engine::Runtime rt(engine::RuntimeOptions{.storePath = ":memory:", .seed = seed});
    scenes::RegisterGame(rt);
    rt.LoadSceneNow(scenes::kGameSceneName);
    for (int i = 0; i < 10; ++i) rt.Step(kFrame);
    engine::Scene& scene = *rt.scene();
    auto& bottle = *scene.Find("Botella")->Get<ControlBotella>();

    // World units to screen pixels at the bottle's depth.
    engine::Vec2 cap = OnScreen(rt, scene.Find("Botella")->FindChild("Tapon")->position());
    engine::Vec2 oneUp = OnScreen(rt, scene.Find("Botella")->FindChild("Tapon")->position() +
                                          engine::Vec3{0, 1, 0});
    const float pixelsPerUnit = cap.y - oneUp.y;
    const float rad = flick.directionDegrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::sin(rad) * flick.lengthUnits * pixelsPerUnit;
    const float dy = -std::cos(rad) * flick.lengthUnits * pixelsPerUnit;
    const int frames = std::max(1, static_cast<int>(std::lround(flick.seconds / kFrame)));

    rt.pointer().Feed(true, cap);
    rt.Step(kFrame);
    engine::Vec2 at = cap;
    for (int i = 1; i <= frames; ++i) {
        at = {cap.x + dx * i / frames, cap.y + dy * i / frames};
        rt.pointer().Feed(true, at);
        rt.Step(kFrame);
    }
    rt.pointer().Feed(false, at);
    rt.Step(kFrame);

    FlickResult result{flick};
    const double released = rt.time().gameTime();
    const size_t blue = Count(scene, "ManchaSueloAzul"), gold = Count(scene, "ManchaSueloDorada"),
                 red = Count(scene, "ManchaSueloRoja");
    for (int i = 0; i < 60 * 12; ++i) {
        rt.Step(kFrame);
        bool popUp = scene.Find("NotLoopedPopUp") != nullptr;
        if (Count(scene, "ManchaSueloAzul") > blue) result.outcome = landing::Outcome::Normal;
        else if (Count(scene, "ManchaSueloDorada") > gold) result.outcome = landing::Outcome::Epic;
        else if (Count(scene, "ManchaSueloRoja") > red) result.outcome = landing::Outcome::Fail;
        else if (popUp) result.outcome = landing::Outcome::NotLooped;
        if (result.outcome != landing::Outcome::None || (bottle.yaColisiono && !bottle.touchBlocked &&
                                                         rt.time().gameTime() - released > 3)) {
            result.judged = result.outcome != landing::Outcome::None;
            break;
        }
    }
    result.secondsToJudgement = static_cast<float>(rt.time().gameTime() - released);
    return result;
}

std::string OutcomeName(landing::Outcome outcome) {
    switch (outcome) {
        case landing::Outcome::Normal: return "normal";
        case landing::Outcome::Epic: return "epic";
        case landing::Outcome::NotLooped: return "not-looped";
        case landing::Outcome::Fail: return "fail";
        case landing::Outcome::None: return "-";
    }
    return "?";
}

}  // namespace testing_support

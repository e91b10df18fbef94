// One frame of the game scene, headless: logic and physics. Target: median under 50 us.
#include <benchmark/benchmark.h>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "scenes/GameScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Vec2 CapOnScreen(engine::Runtime& rt) {
    engine::Vec3 cap = rt.scene()->Find("Botella")->FindChild("Tapon")->position();
    engine::Vec3 p = rt.scene()->mainCamera()->WorldToScreenPoint(
        cap, static_cast<float>(rt.device().screenWidth),
        static_cast<float>(rt.device().screenHeight));
    return {p.x, p.y};
}

// A frame with the bottle standing still on the floor.
void BM_FrameIdle(benchmark::State& state) {
    engine::Runtime rt;
    scenes::RegisterGame(rt);
    rt.LoadSceneNow(scenes::kGameSceneName);
    for (int i = 0; i < 60; ++i) rt.Step(kFrame);
    for (auto _ : state) rt.Step(kFrame);
}
BENCHMARK(BM_FrameIdle)->Repetitions(5)->ReportAggregatesOnly(true);

// Frames of play: flick after flick, the bottle in the air, landing, judged.
void BM_FramePlaying(benchmark::State& state) {
    engine::Runtime rt;
    scenes::RegisterGame(rt);
    rt.LoadSceneNow(scenes::kGameSceneName);
    for (int i = 0; i < 60; ++i) rt.Step(kFrame);
    int frame = 0;
    engine::Vec2 start{}, at{};
    for (auto _ : state) {
        const int phase = frame++ % 360;
        if (phase == 0) {
            start = at = CapOnScreen(rt);
            rt.pointer().Feed(true, at);
        } else if (phase <= 6) {
            at = {start.x + 40.0f * phase, start.y - 90.0f * phase};
            rt.pointer().Feed(true, at);
        } else if (phase == 7) {
            rt.pointer().Feed(false, at);
        }
        rt.Step(kFrame);
    }
}
BENCHMARK(BM_FramePlaying)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

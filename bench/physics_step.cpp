// What the physics costs: one fixed step of a world holding N awake bottles on the floor, and
// one whole frame (60 a second, four physics steps at the game's time scale) of the real game
// scene with the bottle standing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Object.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "scenes/BottleShape.h"
#include "scenes/GameScene.h"

namespace {

constexpr float kStep = 0.0075f;  // the game's fixed step

void AddFloor(engine::Scene& scene) {
    engine::Object& floor = scene.CreateObject("Suelo");
    floor.SetPosition({0, -8, 0});
    engine::BodyDef def;
    def.shape.halfExtents = {200, 2, 10};
    def.mass = 0;
    scene.physics().AddBody(floor, def);
}

void AddBottle(engine::Scene& scene, float x, float y, float degrees) {
    engine::Object& o = scene.CreateObject("Botella");
    o.SetPosition({x, y, 0});
    o.SetEulerAngles({0, 0, degrees});
    scene.physics().AddBody(o, scenes::bottle::BottleBodyDef());
}

void BM_PhysicsStepWithBottles(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Scene scene(runtime, "Bench");
    AddFloor(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Rows of bottles dropped at varied angles, so some rest standing and some lying.
        const float x = -150.0f + 6.0f * static_cast<float>(i % 50);
        const float y = 2.0f + 8.0f * static_cast<float>(i / 50);
        AddBottle(scene, x, y, 37.0f * static_cast<float>(i));
    }
    engine::PhysicsWorld& world = scene.physics();
    for (int i = 0; i < 200; ++i) world.Step(kStep, 1);  // let them land
    for (auto _ : state) {
        world.Step(kStep, 1);
        benchmark::DoNotOptimize(world.contacts().data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PhysicsStepWithBottles)->Arg(1)->Arg(10)->Arg(100);

void BM_GameSceneFrame(benchmark::State& state) {
    engine::Runtime runtime;
    scenes::RegisterGame(runtime);
    runtime.LoadSceneNow(scenes::kGameSceneName);
    for (int i = 0; i < 120; ++i) runtime.Step(1.0f / 60.0f);
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
}
BENCHMARK(BM_GameSceneFrame);

}  // namespace

BENCHMARK_MAIN();

// One drawn frame of the game scene with SDL's software renderer at 540 x 960 (the offscreen
// video driver: no display needed): the sky, the table, landing marks, the trail, the turned
// bottle with its level liquid, a pop-up, every landing effect at once and the Game screen's
// UI, then presenting. Target: median under 4 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/AssetLoader.h"
#include "app/FrameRenderer.h"
#include "app/PictureCache.h"
#include "app/TextCache.h"
#include "app/Window.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TrailRenderer.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/progress/SavedProgress.h"
#include "scenes/GameScene.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

// The game scene mid-run: the Game screen up, a dozen marks, the trail on, a pop-up rising.
struct GameInFlight {
    GameInFlight() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        runtime.device().screenWidth = kWidth;
        runtime.device().screenHeight = kHeight;
        // A best to beat, so that the new best is marked too.
        progress::SavedProgress(runtime.store()).Set(progress::kLocalHighscore, 1);
        scenes::RegisterGame(runtime);
        runtime.LoadSceneNow(scenes::kGameSceneName);
        for (int i = 0; i < 60; ++i) runtime.Step(kFrame);
        engine::Scene& scene = *runtime.scene();
        scene.Find("Canvas")->Get<CanvasScript>()->EmpezarJuego();
        bottle = scene.Find("Botella");
        auto& controller = *bottle->Get<ControlBotella>();
        for (int i = 0; i < 12; ++i) {
            const engine::ObjectTemplate& mark = i % 3 == 0   ? controller.prefabSueloFail
                                                 : i % 3 == 1 ? controller.prefabSueloWin
                                                              : controller.prefabSueloEpic;
            scene.Instantiate(mark, {-6.0f + i, -6.0f + i * 0.0001f, -i * 0.0001f});
        }
        scene.Instantiate(controller.notLoopedPrefab, {-3, 5, 0});
        ShowEveryLandingEffect(controller);
        trail = scene.FindIncludingInactive("Trail");
        trail->SetActive(true);
        trail->Get<engine::TrailRenderer>()->baseColor = {0.2f, 0.6f, 1.0f, 0.75f};
        pictures.emplace(window.renderer(),
                         [this](std::string_view name) { return assets.art().Find(name); });
        texts.emplace(window.renderer(), app::TextCache::FindFonts(""));
        frame.emplace(window.renderer(), *pictures, *texts);
    }

    // The landing feedback all at once, caught mid-motion: a fail's points dropping away, then
    // an epic reaching 10 points (its banner, burst, shake, the new best and a goal's star).
    void ShowEveryLandingEffect(ControlBotella& controller) {
        constexpr float kMarkStep = 0.0001f;  // a judged landing raises the next mark by this
        controller.puntosActuales = 3;
        runtime.Step(kFrame);
        controller.puntosActuales = 0;
        controller.posicionFinalManchaY += kMarkStep;
        runtime.Step(kFrame);
        controller.puntosActuales = 5;
        runtime.Step(kFrame);
        controller.puntosActuales = 10;
        controller.posicionFinalManchaY += kMarkStep;
        for (int i = 0; i < 8; ++i) runtime.Step(kFrame);
    }

    // Moves the bottle along an arc, turning, as in flight.
    void Pose(int i) {
        const float t = static_cast<float>(i % 120) / 120.0f;
        bottle->SetPosition({-2 + 4 * t, 8 * std::sin(t * 3.14159f), 0});
        bottle->SetEulerAngles({0, 0, 360 * t});
    }

    void Draw(double now) {
        window.BeginFrame();
        frame->Draw(runtime.scene(), kWidth, kHeight, now);
        window.Present();
    }

    engine::Runtime runtime;
    app::AssetLoader assets;
    app::Window window{{"Upend bench", kWidth, kHeight}};
    std::optional<app::PictureCache> pictures;
    std::optional<app::TextCache> texts;
    std::optional<app::FrameRenderer> frame;
    engine::Object* bottle = nullptr;
    engine::Object* trail = nullptr;
};

GameInFlight& Game() {
    static GameInFlight game;
    return game;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Drawing and presenting only; the scene does not step.
void BM_DrawGameFrame(benchmark::State& state) {
    GameInFlight& game = Game();
    int i = 0;
    for (int warm = 0; warm < 30; ++warm) {  // every picture uploaded at its size
        game.Pose(i);
        game.Draw(++i * kFrame);
    }
    std::vector<double> ms;
    for (auto _ : state) {
        game.Pose(i);
        const auto start = std::chrono::steady_clock::now();
        game.Draw(++i * kFrame);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_DrawGameFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole frame as the window runs it: the game steps, then the frame is drawn.
void BM_StepAndDrawGameFrame(benchmark::State& state) {
    GameInFlight& game = Game();
    int i = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.runtime.Step(kFrame);
        game.Draw(game.runtime.time().realTimeSinceStartup());
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++i;
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_StepAndDrawGameFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

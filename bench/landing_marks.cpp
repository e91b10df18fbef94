// What a long session's landing marks cost: the headless step with the bottle idle, and the drawn
// frame (SDL's software renderer on the offscreen driver, at 540 x 960 and, for 0 and 10,000
// marks, 1080 x 2400) with the bottle at rest and in flight, each at 0, 100, 1,000 and 10,000
// marks (the second argument picks the screen: 0 for 540 x 960, 1 for 1080 x 2400). The marks come
// from the game's own three templates, placed as the game places them (each one 0.0001 higher and
// nearer than the last), spread over the stretch of floor in view. Targets: the step at 10,000
// marks at most twice the step at 0; at 540 x 960 the frame at rest at most 0.6 ms and in flight at
// most 1.2 ms at 0 and 10,000 marks alike, under 4 ms at 1080 x 2400.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "app/AssetLoader.h"
#include "app/FrameRenderer.h"
#include "app/PictureCache.h"
#include "app/TextCache.h"
#include "app/Window.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "scenes/GameScene.h"

namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{540, 960}, {1080, 2400}};
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMarkSpread = 16.0f;  // marks lie within this many units either side of x = 0

// The game scene with `marks` landing marks on the floor, the Game screen up.
std::unique_ptr<engine::Runtime> GameWithMarks(int marks, ScreenSize size = kScreens[0]) {
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->device().screenWidth = size.width;
    runtime->device().screenHeight = size.height;
    scenes::RegisterGame(*runtime);
    runtime->LoadSceneNow(scenes::kGameSceneName);
    for (int i = 0; i < 60; ++i) runtime->Step(kFrame);
    engine::Scene& scene = *runtime->scene();
    scene.Find("Canvas")->Get<CanvasScript>()->EmpezarJuego();
    auto& controller = *scene.Find("Botella")->Get<ControlBotella>();
    for (int i = 0; i < marks; ++i) {
        const engine::ObjectTemplate& mark = i % 3 == 0   ? controller.prefabSueloFail
                                             : i % 3 == 1 ? controller.prefabSueloWin
                                                          : controller.prefabSueloEpic;
        // A fixed scatter (golden-ratio steps) over the floor in view.
        const float x = std::fmod(i * 0.618034f, 1.0f) * 2 * kMarkSpread - kMarkSpread;
        const float height = controller.posicionFinalManchaY;
        scene.Instantiate(mark, {x, height, -6 - height});
        controller.PosicionMancha("Elevar");
    }
    for (int i = 0; i < 5; ++i) runtime->Step(kFrame);
    return runtime;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Percentile99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

template <class F>
double TimeMs(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// One headless frame with the bottle standing still.
void BM_StepIdle(benchmark::State& state) {
    auto runtime = GameWithMarks(static_cast<int>(state.range(0)));
    std::vector<double> us;
    for (auto _ : state) us.push_back(1000.0 * TimeMs([&] { runtime->Step(kFrame); }));
    state.counters["median_us"] = Median(us);
}
BENCHMARK(BM_StepIdle)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The window, its renderer and the caches, made once for every drawn benchmark of a size.
struct Screen {
    explicit Screen(ScreenSize size) : size(size) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        window.emplace(app::Window::Settings{"Upend bench", size.width, size.height});
        pictures.emplace(window->renderer(),
                         [this](std::string_view name) { return assets.art().Find(name); });
        texts.emplace(window->renderer(), app::TextCache::FindFonts(""));
    }
    ScreenSize size;
    app::AssetLoader assets;
    std::optional<app::Window> window;
    std::optional<app::PictureCache> pictures;
    std::optional<app::TextCache> texts;
};

// One window at a time: the software renderer's window is as large as the screen it draws.
Screen& TheScreen(int which) {
    static std::unique_ptr<Screen> screen;
    static int shown = -1;
    if (shown != which) {
        screen.reset();
        screen = std::make_unique<Screen>(kScreens[which]);
        shown = which;
    }
    return *screen;
}

// Drawn frames without stepping the scene: `flying` moves the bottle along an arc with the
// camera following it, as in flight; otherwise everything keeps its place.
void DrawFrames(benchmark::State& state, bool flying) {
    Screen& screen = TheScreen(static_cast<int>(state.range(1)));
    const int width = screen.size.width, height = screen.size.height;
    auto runtime = GameWithMarks(static_cast<int>(state.range(0)), screen.size);
    engine::Scene& scene = *runtime->scene();
    engine::Object& bottle = *scene.Find("Botella");
    engine::Object& camera = scene.mainCamera()->object();
    app::FrameRenderer frame(screen.window->renderer(), *screen.pictures, *screen.texts);
    int i = 0;
    auto pose = [&] {
        if (!flying) return;
        const float t = static_cast<float>(i % 120) / 120.0f;
        const engine::Vec3 at{-4 + 8 * t, -1.3f + 8 * std::sin(t * 3.14159f), 0};
        bottle.SetPosition(at);
        bottle.SetEulerAngles({0, 0, 360 * t});
        camera.SetPosition({at.x, 10, -30});
    };
    auto draw = [&] {
        screen.window->BeginFrame();
        frame.Draw(&scene, width, height, ++i * kFrame);
        screen.window->Present();
    };
    for (int warm = 0; warm < 30; ++warm) {  // every picture uploaded at its size
        pose();
        draw();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        pose();
        ms.push_back(TimeMs(draw));
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["p99_ms"] = Percentile99(ms);
}

void BM_DrawAtRest(benchmark::State& state) { DrawFrames(state, false); }
void BM_DrawInFlight(benchmark::State& state) { DrawFrames(state, true); }
void DrawnSizes(benchmark::internal::Benchmark* b) {
    for (int marks : {0, 100, 1000, 10000}) b->Args({marks, 0});
    for (int marks : {0, 10000}) b->Args({marks, 1});
}
BENCHMARK(BM_DrawAtRest)->Apply(DrawnSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawInFlight)->Apply(DrawnSizes)->Unit(benchmark::kMillisecond);

engine::Vec2 CapOnScreen(engine::Runtime& runtime, ScreenSize size) {
    const engine::Vec3 cap = runtime.scene()->Find("Botella")->FindChild("Tapon")->position();
    const engine::Vec3 p = runtime.scene()->mainCamera()->WorldToScreenPoint(
        cap, static_cast<float>(size.width), static_cast<float>(size.height));
    return {p.x, p.y};
}

// Flights as a player makes them: a straight flick up through the pointer, the game stepping
// every frame, so the view widens and turns up with the bottle and every picture is drawn at the
// size the moving view gives it. Each iteration is one frame; the figures count the frames the
// bottle spends clear of the floor, drawing only (the step is the headless benchmark's).
void BM_DrawPlayedFlight(benchmark::State& state) {
    Screen& screen = TheScreen(static_cast<int>(state.range(1)));
    const int width = screen.size.width, height = screen.size.height;
    auto runtime = GameWithMarks(static_cast<int>(state.range(0)), screen.size);
    engine::Scene& scene = *runtime->scene();
    engine::Object& bottle = *scene.Find("Botella");
    const float restingY = bottle.position().y;
    app::FrameRenderer frame(screen.window->renderer(), *screen.pictures, *screen.texts);
    constexpr int kFramesAThrow = 240;
    int i = 0;
    engine::Vec2 start{}, at{};
    std::vector<double> ms;
    for (auto _ : state) {
        const int phase = i % kFramesAThrow;
        if (phase == 0) {
            start = at = CapOnScreen(*runtime, screen.size);
            runtime->pointer().Feed(true, at);
        } else if (phase <= 6) {
            // The same flick on either screen: a share of its height.
            at = {start.x, start.y - 90.0f * static_cast<float>(height) / 960.0f *
                                         static_cast<float>(phase)};
            runtime->pointer().Feed(true, at);
        } else if (phase == 7) {
            runtime->pointer().Feed(false, at);
        }
        runtime->Step(kFrame);
        const double took = TimeMs([&] {
            screen.window->BeginFrame();
            frame.Draw(&scene, width, height, ++i * kFrame);
            screen.window->Present();
        });
        if (phase > 7 && bottle.position().y > restingY + 1) ms.push_back(took);
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["p99_ms"] = Percentile99(ms);
    state.counters["flying_frames"] = static_cast<double>(ms.size());
}
BENCHMARK(BM_DrawPlayedFlight)
    ->ArgsProduct({{0, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();

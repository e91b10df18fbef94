#include "app/WindowedGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/AssetLoader.h"
#include "app/AutomationPlayer.h"
#include "app/DeviceProbe.h"
#include "app/FrameRenderer.h"
#include "app/InputRouter.h"
#include "app/MixerOutput.h"
#include "app/PictureCache.h"
#include "app/Screenshot.h"
#include "app/TextCache.h"
#include "app/Window.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "scenes/GameScene.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Taken as the program loads, before main(): start-up is measured from here.
const Clock::time_point kProgramStart = Clock::now();

constexpr const char* kFontSetting = "font";

double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The device as the window sees it. A scene that started with other values (the runtime is
// built before the window exists) is built again, so it lays itself out for this screen.
void ApplyDevice(engine::Runtime& runtime, const AppOptions& options, const Window& window) {
    engine::Device& device = runtime.device();
    const engine::Device before = device;
    DeviceProbe::Fill(device, options, window.window());
    device.screenWidth = window.gameRect().w;
    device.screenHeight = window.gameRect().h;
    const bool changed = before.screenWidth != device.screenWidth ||
                         before.screenHeight != device.screenHeight || before.dpi != device.dpi ||
                         before.language != device.language;
    if (changed && runtime.scene()) runtime.LoadSceneNow(runtime.scene()->name());
}

// Sources that started before the output was installed (the music starts with the scene).
void StartPlayingSources(const engine::Scene* scene, MixerOutput& audio) {
    if (!scene) return;
    for (engine::Object* object : scene->objects())
        for (const auto& component : object->components())
            if (auto* source = dynamic_cast<const engine::AudioSource*>(component.get()))
                if (source->IsPlaying()) audio.OnPlay(*source);
}

// Removes the output from the audio model however Run() ends.
class OutputInstalled {
public:
    OutputInstalled(engine::AudioSystem& system, engine::AudioOutput* output) : system_(system) {
        system_.SetOutput(output);
    }
    ~OutputInstalled() { system_.SetOutput(nullptr); }
    OutputInstalled(const OutputInstalled&) = delete;
    OutputInstalled& operator=(const OutputInstalled&) = delete;

private:
    engine::AudioSystem& system_;
};

}  // namespace

WindowedGame::WindowedGame(const AppOptions& options, engine::Runtime& runtime,
                           AutomationPlayer* script)
    : options_(options), runtime_(runtime), script_(script) {}

int WindowedGame::Run() {
    AssetLoader assets;  // drawing and synthesis start now, while the window opens
    Window window({"Upend", options_.width, options_.height});
    if (!window.ok()) return 2;
    MixerOutput audio;
    PictureCache pictures(window.renderer(),
                          [&assets](std::string_view name) { return assets.art().Find(name); });
    const std::string font =
        options_.font.empty() ? runtime_.settings().Get(kFontSetting) : options_.font;
    TextCache texts(window.renderer(), TextCache::FindFonts(font));
    FrameRenderer frame(window.renderer(), pictures, texts);
    InputRouter input(window, runtime_);

    ApplyDevice(runtime_, options_, window);
    OutputInstalled installed(runtime_.audio(), &audio);
    StartPlayingSources(runtime_.scene(), audio);

    const bool screenshot = !options_.screenshot.empty();
    const int shotFrames =
        options_.screenshotFrames >= 0 ? options_.screenshotFrames : kScreenshotFramesByDefault;
    bool soundsAdded = false;
    bool reportedFirstFrame = false;
    long frames = 0;
    Clock::time_point last = Clock::now();

    while (true) {
        const Clock::time_point frameStart = Clock::now();
        const bool scripted = script_ && !script_->done();
        input.SetPointerBlocked(scripted);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!input.Handle(event)) return 0;
            if (event.type == SDL_WINDOWEVENT &&
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window.UpdateLayout();
                runtime_.device().screenWidth = window.gameRect().w;
                runtime_.device().screenHeight = window.gameRect().h;
            }
            // Phones and some desktops drop the renderer's textures (the backdrop at least).
            if (event.type == SDL_RENDER_TARGETS_RESET) frame.ForgetTextures(false);
            if (event.type == SDL_RENDER_DEVICE_RESET) frame.ForgetTextures(true);
            if (event.type == SDL_APP_WILLENTERBACKGROUND) audio.Suspend(true);
            if (event.type == SDL_APP_DIDENTERFOREGROUND) audio.Suspend(false);
        }

        // Exactly 1/60 s a frame while a script or a screenshot runs; the clock otherwise.
        const float measured = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        const float step =
            scripted || screenshot ? kFrameSeconds : std::clamp(measured, 0.0f, kLongestStep);
        if (scripted) script_->BeforeFrame();
        runtime_.Step(step);
        if (scripted) script_->AfterFrame();
        ++frames;

        engine::Scene* scene = runtime_.scene();
        window.SetKeepAwake(runtime_.device().keepScreenOn && scene &&
                            scene->name() == scenes::kGameSceneName);
        input.UpdateTextInput();
        if (!soundsAdded) {
            if (const auto* sounds = assets.soundsIfReady()) {
                for (const auto& [name, sound] : sounds->all()) audio.AddClip(name, sound);
                assets.ReleaseSounds();
                soundsAdded = true;
            }
        }

        window.BeginFrame();
        frame.Draw(scene, window.gameRect().w, window.gameRect().h,
                   runtime_.time().realTimeSinceStartup());
        const bool shotDue = screenshot && (script_ ? script_->done() : frames >= shotFrames);
        // Read before presenting: afterwards the back buffer's content is undefined.
        const engine::Image shot = shotDue ? window.ReadGamePixels() : engine::Image{};
        window.Present();
        if (!reportedFirstFrame && scene && scene->name() == scenes::kGameSceneName) {
            reportedFirstFrame = true;
            engine::Log::Info(fmt::format("{}: first frame after {:.0f} ms", scene->name(),
                                          MillisecondsSince(kProgramStart)));
        }
        if (shotDue) {
            if (!Screenshot::SavePng(shot, options_.screenshot)) return 1;
            return script_ && script_->failedExpectations() > 0 ? 1 : 0;
        }
        if (!window.vsync() && !screenshot) {
            // No display to wait for: keep to 60 frames a second by the clock.
            const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<float>(kFrameSeconds));
            std::this_thread::sleep_until(next);
        }
    }
}

}  // namespace app

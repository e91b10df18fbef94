#include "app/WindowedGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "app/AdOverlay.h"
#include "app/AssetLoader.h"
#include "app/AutomationPlayer.h"
#include "app/DeviceProbe.h"
#include "app/FrameClock.h"
#include "app/FramePacer.h"
#include "app/FrameRenderer.h"
#include "app/FrameSignature.h"
#include "app/ImageScaler.h"
#include "app/InputRouter.h"
#include "app/MixerOutput.h"
#include "app/PictureCache.h"
#include "app/RedrawCheck.h"
#include "app/Screenshot.h"
#include "app/TextCache.h"
#include "app/Window.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SimulatedAdNetwork.h"
#include "game/progress/SavedProgress.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Taken as the program loads, before main(): start-up is measured from here.
const Clock::time_point kProgramStart = Clock::now();

constexpr const char* kFontSetting = "font";  // the setting naming a TrueType font

double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The device as the window sees it. The start scene (built before the window existed) is built
// again, so that it lays itself out for this screen and its background load of the game scene
// waits for the pictures and sounds being made.
void ApplyDevice(engine::Runtime& runtime, const AppOptions& options, const Window& window) {
    engine::Device& device = runtime.device();
    DeviceProbe::Fill(device, options, window.window());
    device.screenWidth = window.gameRect().w;
    device.screenHeight = window.gameRect().h;
    if (runtime.scene()) {
        const std::string name = runtime.scene()->name();  // a copy: the scene goes first
        runtime.LoadSceneNow(name);
    }
}

// The simulated network, when that is what stands behind the ad bridge.
engine::SimulatedAdNetwork* SimulatedAds(engine::Runtime& runtime) {
    return dynamic_cast<engine::SimulatedAdNetwork*>(&runtime.ads());
}

bool IsPress(const SDL_Event& e) {
    return (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
            e.button.which != SDL_TOUCH_MOUSEID) ||
           e.type == SDL_FINGERDOWN;
}

bool IsPointerEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

// Sources that started before the output was installed (the music starts with the scene).
void StartPlayingSources(const engine::Scene* scene, MixerOutput& audio) {
    if (!scene) return;
    for (engine::Object* object : scene->objects())
        for (const auto& component : object->components())
            if (auto* source = dynamic_cast<const engine::AudioSource*>(component.get()))
                if (source->IsPlaying()) audio.OnPlay(*source);
}

// The standard bottle, upright in a 64 x 64 square.
engine::Image IconFrom(const engine::Image* bottle) {
    constexpr int kSide = 64;
    engine::Image icon(kSide, kSide);
    if (!bottle || bottle->empty()) return {};
    const int w = std::max(1, kSide * bottle->width / std::max(1, bottle->height));
    const engine::Image small = ImageScaler::Resize(*bottle, w, kSide);
    for (int y = 0; y < kSide; ++y)
        std::copy_n(small.At(0, y), static_cast<size_t>(w) * 4, icon.At((kSide - w) / 2, y));
    return icon;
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

// Everything a windowed run owns, in the order it is made (and the reverse it goes).
struct WindowedGame::Session {
    explicit Session(const WindowedGame& game)
        : window({"Upend", game.options_.width, game.options_.height}),
          pictures(window.renderer(),
                   [this](std::string_view name) { return assets.art().Find(name); }),
          texts(window.renderer(),
                TextCache::FindFonts(game.options_.font.empty()
                                         ? game.runtime_.settings().Get(kFontSetting)
                                         : game.options_.font)),
          frame(window.renderer(), pictures, texts),
          adOverlay(window.renderer(), pictures, texts),
          input(window, game.runtime_) {}

    AssetLoader assets;  // drawing and synthesis start first, while the window opens
    Window window;
    MixerOutput audio;
    PictureCache pictures;
    TextCache texts;
    FrameRenderer frame;
    AdOverlay adOverlay;
    InputRouter input;
    std::optional<OutputInstalled> output;  // last in, first out: before the mixer goes
    bool soundsAdded = false;
    bool reportedFirstFrame = false;
    // Start-up is timed from here: the program's start, or the frame in which the player
    // accepted the privacy policy (the time spent reading the panel is not start-up).
    Clock::time_point startupFrom = kProgramStart;
    long frames = 0;
    // The signature of the frame on screen; none until one is drawn, or after the window lost
    // what it showed (exposed again, textures lost).
    std::optional<FrameSignature> shown;
    bool presented = false;  // this frame
    long framesDrawn = 0, framesUndrawn = 0;
    // --check-redraws: the last frame as drawn, and the undrawn frames that differed from it.
    engine::Image lastImage;
    long missedChanges = 0;
};

WindowedGame::WindowedGame(const AppOptions& options, engine::Runtime& runtime,
                           AutomationPlayer* script)
    : options_(options), runtime_(runtime), script_(script) {}

WindowedGame::~WindowedGame() = default;

int WindowedGame::Run() {
    const int exitCode = Play();
    // The window and the sound close while the screenshot is encoded.
    session_.reset();
    if (screenshotSaved_.valid() && !screenshotSaved_.get()) return 1;
    return exitCode;
}

int WindowedGame::Play() {
    if (!Begin()) return 2;
    FramePacer pacer(session_->window.refreshRate());
    while (true) {
        const Clock::time_point frameStart = Clock::now();
        if (std::optional<int> exitCode = Frame()) return *exitCode;
        // A screenshot's frames run as fast as they can be made.
        if (!screenshotting())
            pacer.Wait(frameStart, session_->presented, session_->window.vsync());
    }
}

bool WindowedGame::Begin() {
    session_ = std::make_unique<Session>(*this);
    Session& session = *session_;
    if (!session.window.ok()) return false;
    // Where the pictures and sounds are made at once (no threads), nothing waits for them.
    if (auto preparation = session.assets.Preparation())
        runtime_.RegisterScenePreparation(scenes::kGameSceneName, std::move(preparation));
    ApplyDevice(runtime_, options_, session.window);
    session.window.SetIcon(IconFrom(session.assets.art().Find("bottle0")));
    session.output.emplace(runtime_.audio(), &session.audio);
    StartPlayingSources(runtime_.scene(), session.audio);
    clock_.emplace(kProgramStart, Clock::now());
    return true;
}

std::optional<int> WindowedGame::Frame() {
    Session& session = *session_;
    const Clock::time_point frameStart = Clock::now();
    const bool scripted = script_ && !script_->done();
    session.input.SetPointerBlocked(scripted);
    if (!PollEvents(session)) return Finished(0);

    const FrameClock::Tick tick = clock_->Next(frameStart, scripted || screenshotting());
    if (scripted) script_->BeforeFrame();
    if (tick.clockReading)
        runtime_.Step(tick.step, *tick.clockReading);
    else
        runtime_.Step(tick.step);
    if (scripted) script_->AfterFrame();
    ++session.frames;
    AfterStep(session);
    return DrawFrame(session);
}

SDL_Rect WindowedGame::gameRect() const {
    return session_ ? session_->window.gameRect() : SDL_Rect{0, 0, 0, 0};
}

bool WindowedGame::PollEvents(Session& session) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A full-screen ad takes every tap while it is up; the game sees none of them.
        engine::SimulatedAdNetwork* ads = SimulatedAds(runtime_);
        if (ads && ads->showing() != engine::SimulatedAdNetwork::Showing::Nothing &&
            IsPointerEvent(event)) {
            if (IsPress(event)) TakeAdPress(session, *ads, event);
            continue;
        }
        if (!session.input.Handle(event)) return false;
        switch (event.type) {
            case SDL_WINDOWEVENT:
                // The window's content may be gone: draw it again whatever changed.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED)
                    session.shown.reset();
                if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) break;
                session.shown.reset();
                session.window.UpdateLayout();
                runtime_.device().screenWidth = session.window.gameRect().w;
                runtime_.device().screenHeight = session.window.gameRect().h;
                break;
            // Phones and some desktops drop the renderer's textures (the backdrop at least).
            case SDL_RENDER_TARGETS_RESET:
                session.frame.ForgetTextures(false);
                session.shown.reset();
                break;
            case SDL_RENDER_DEVICE_RESET:
                session.frame.ForgetTextures(true);
                session.shown.reset();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                session.audio.Suspend(true);
                runtime_.store().Commit();  // the phone may end the app from the background
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                session.audio.Suspend(false);
                session.shown.reset();
                break;
            default:
                break;
        }
    }
    return true;
}

void WindowedGame::AfterStep(Session& session) {
    const engine::Scene* scene = runtime_.scene();
    session.window.SetKeepAwake(runtime_.device().keepScreenOn && scene &&
                                scene->name() == scenes::kGameSceneName);
    session.input.UpdateTextInput();
    if (session.soundsAdded) return;
    if (session.assets.soundsIfReady()) {
        for (auto& [name, sound] : session.assets.TakeSounds())
            session.audio.AddClip(name, std::move(sound));
        session.soundsAdded = true;
    }
}

void WindowedGame::TakeAdPress(Session& session, engine::SimulatedAdNetwork& ads,
                               const SDL_Event& event) {
    const SDL_Rect game = session.window.gameRect();
    int x = 0, y = 0;
    if (event.type == SDL_FINGERDOWN) {
        int w = 0, h = 0;
        SDL_GetWindowSize(session.window.window(), &w, &h);
        x = static_cast<int>(event.tfinger.x * static_cast<float>(w));
        y = static_cast<int>(event.tfinger.y * static_cast<float>(h));
    } else {
        x = event.button.x;
        y = event.button.y;
    }
    AdOverlay::TakePress(ads, x - game.x, y - game.y, game.w, game.h);
}

FrameSignature WindowedGame::SignatureNow(Session& session) const {
    const SDL_Rect game = session.window.gameRect();
    FrameSignature signature;
    session.frame.Sign(runtime_.scene(), game.w, game.h, runtime_.time().realTimeSinceStartup(),
                       signature);
    if (const engine::SimulatedAdNetwork* ads = SimulatedAds(runtime_))
        AdOverlay::Sign(*ads, signature);
    return signature;
}

void WindowedGame::CheckUndrawnFrame(Session& session, const engine::Image& image, bool changed) {
    if (!changed && !session.lastImage.empty()) {
        const RedrawCheck::Difference d = RedrawCheck::Compare(session.lastImage, image);
        if (d.pixels > 0) {
            ++session.missedChanges;
            engine::Log::Error(fmt::format(
                "Redraw check: frame {} was left undrawn, but {} pixels differ from the last "
                "drawn frame (by up to {} of 255, within x {}..{}, y {}..{})",
                session.frames, d.pixels, d.most, d.left, d.right, d.top, d.bottom));
        }
    }
    session.lastImage = image;
}

std::optional<int> WindowedGame::DrawFrame(Session& session) {
    const engine::Scene* scene = runtime_.scene();
    // Every frame, drawn or not: the player may read the panel on a screen that never changes.
    if (!session.reportedFirstFrame && scene && scene->name() == scenes::kIntroSceneName &&
        progress::SavedProgress(runtime_.store()).Get(progress::kPrivacyPolicy) == 0)
        session.startupFrom = Clock::now();  // the privacy panel is up
    Window& window = session.window;
    const int shotFrames =
        options_.screenshotFrames >= 0 ? options_.screenshotFrames : kScreenshotFramesByDefault;
    const bool shotDue =
        screenshotting() && (script_ ? script_->done() : session.frames >= shotFrames);
    FrameSignature signature = SignatureNow(session);
    const bool changed = !session.shown || !signature.Matches(*session.shown, kRedrawPixels);
    session.presented = false;
    if (!changed && !shotDue && !options_.checkRedraws) {
        ++session.framesUndrawn;
        return std::nullopt;
    }
    window.BeginFrame();
    session.frame.Draw(scene, window.gameRect().w, window.gameRect().h,
                       runtime_.time().realTimeSinceStartup());
    if (const engine::SimulatedAdNetwork* ads = SimulatedAds(runtime_))
        session.adOverlay.Draw(*ads, scene, window.gameRect().w, window.gameRect().h);
    // Read before presenting: afterwards the back buffer's content is undefined.
    engine::Image shot = shotDue ? window.ReadGamePixels() : engine::Image{};
    if (options_.checkRedraws)
        CheckUndrawnFrame(session, shotDue ? shot : window.ReadGamePixels(), changed);
    window.Present();
    session.presented = true;
    if (changed) {
        session.shown = std::move(signature);
        ++session.framesDrawn;
    } else {
        ++session.framesUndrawn;
    }
    if (!session.reportedFirstFrame && scene && scene->name() == scenes::kGameSceneName) {
        session.reportedFirstFrame = true;
        engine::Log::Info(fmt::format("{}: first frame after {:.0f} ms", scene->name(),
                                      MillisecondsSince(session.startupFrom)));
    }
    if (!shotDue) return std::nullopt;
    // Encoded on its own thread while the session closes (the sound's thread takes a few of
    // its buffers to stop); Run() waits for it before it returns.
    screenshotSaved_ =
        std::async(std::launch::async, [shot = std::move(shot), path = options_.screenshot] {
            const bool saved = Screenshot::SavePng(shot, path);
            SDL_TLSCleanup();  // SDL's error text for this thread, which SDL did not start
            return saved;
        });
    return Finished(script_ && script_->failedExpectations() > 0 ? 1 : 0);
}

int WindowedGame::Finished(int exitCode) const {
    const Session& session = *session_;
    engine::Log::Info(fmt::format("Frames: {} drawn, {} left as they were (nothing changed)",
                                  session.framesDrawn, session.framesUndrawn));
    if (options_.checkRedraws && session.missedChanges > 0) {
        engine::Log::Error(fmt::format("Redraw check: {} changed frames would not have been drawn",
                                       session.missedChanges));
        return 1;
    }
    return exitCode;
}

}  // namespace app

// One windowed run of the game: the window, the pictures, text and sound, and the frame loop.
// Each frame: SDL's events become input, the script (if any) feeds its pointer, the runtime
// steps, then the frame is drawn and presented, only when what it shows changed (its
// FrameRenderer signature differs from the last drawn frame's); otherwise the loop sleeps to the
// display's next refresh (FramePacer). With --check-redraws every frame is drawn and one left
// undrawn that looks different from the last is reported (a change the signature missed).
// FrameClock times the frames: the measured step (at most 0.1 s) with the real-time clock on the
// monotonic clock, or exactly 1/60 s while a script or a screenshot runs, so those are
// deterministic; a screenshot's frames are not paced.
// Borrows the runtime and the script for the length of Run().
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/FrameClock.h"
#include "app/FrameSignature.h"
#include "engine/Image.h"

namespace engine {
class Runtime;
class SimulatedAdNetwork;
}  // namespace engine

namespace app {

class AutomationPlayer;

class WindowedGame {
public:
    // Frames run before a screenshot with neither a script nor --screenshot-frames.
    static constexpr int kScreenshotFramesByDefault = 1;
    // A frame is drawn again once something on it has moved by more than this (pixels).
    static constexpr float kRedrawPixels = 1.0f / 16.0f;

    WindowedGame(const AppOptions& options, engine::Runtime& runtime, AutomationPlayer* script);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Runs until the window is closed, or (with --screenshot) until the screenshot is saved.
    // Returns the process exit code: 0; 1 when the screenshot or an `expect` line failed; 2
    // when no window could be opened.
    int Run();

    // Run() in pieces, for hosts that own the frame loop (a browser calls once a frame):
    // Begin() opens the window and everything drawn in it (false: no window, see the log);
    // Frame() runs one frame and gives the exit code once the run is over.
    bool Begin();
    std::optional<int> Frame();
    // The game's screen in the window's renderer pixels (after Begin()).
    SDL_Rect gameRect() const;

private:
    struct Session;  // the window, pictures, text and sound of one Run()

    // The frame loop from Begin() on; Run() closes the session after it.
    int Play();
    // SDL's events for this frame; false when the player closed the window.
    bool PollEvents(Session& session);
    // After the game stepped: screen saver, text input, sounds that have become ready.
    void AfterStep(Session& session);
    // A tap on the full-screen ad (closes it on its close button).
    void TakeAdPress(Session& session, engine::SimulatedAdNetwork& ads, const SDL_Event& event);
    // Draws and presents; an exit code once the screenshot is taken.
    std::optional<int> DrawFrame(Session& session);
    bool screenshotting() const { return !options_.screenshot.empty(); }
    // What the frame would show now, as a fingerprint.
    FrameSignature SignatureNow(Session& session) const;
    // In --check-redraws: compares a frame drawn only for the check with the last one.
    void CheckUndrawnFrame(Session& session, const engine::Image& image, bool changed);
    // The run's exit code once it ends: logs how many frames were drawn; with --check-redraws,
    // 1 when a changed frame would have been left undrawn.
    int Finished(int exitCode) const;

    const AppOptions& options_;
    engine::Runtime& runtime_;
    AutomationPlayer* script_;
    std::unique_ptr<Session> session_;
    std::optional<FrameClock> clock_;  // from Begin()
    // The screenshot's PNG encoding, which runs while the window and the sound close.
    std::future<bool> screenshotSaved_;
};

}  // namespace app

// One windowed run of the game: the window, the pictures, text and sound, and the frame loop.
// Each frame: SDL's events become input, the script (if any) feeds its pointer, the runtime
// steps, then the frame is drawn and presented. The step is the measured real time (at most
// 0.1 s), or exactly 1/60 s while a script or a screenshot runs, so those are deterministic.
// Borrows the runtime and the script for the length of Run().
#pragma once

#include "app/AppOptions.h"

namespace engine {
class Runtime;
}

namespace app {

class AutomationPlayer;

class WindowedGame {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kLongestStep = 0.1f;  // a stall (dragged window) is not a leap
    // Frames run before a screenshot with neither a script nor --screenshot-frames.
    static constexpr int kScreenshotFramesByDefault = 1;

    WindowedGame(const AppOptions& options, engine::Runtime& runtime, AutomationPlayer* script);

    // Runs until the window is closed, or (with --screenshot) until the screenshot is saved.
    // Returns the process exit code: 0; 1 when the screenshot or an `expect` line failed; 2
    // when no window could be opened.
    int Run();

private:
    const AppOptions& options_;
    engine::Runtime& runtime_;
    AutomationPlayer* script_;
};

}  // namespace app

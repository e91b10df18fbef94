// The headless runner: plays the game with no window and no sound, at exactly 1/60 s of real
// time per frame, so a script and a seed give the same outcome on every run. It borrows the
// runtime and the player from main() for the length of Run().
#pragma once

#include <iostream>
#include <ostream>

#include "engine/GameTime.h"

namespace engine {
class Runtime;
}

namespace app {

class AutomationPlayer;

class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = engine::kFrameSeconds;
    // Frames run without a script, before the one state line.
    static constexpr int kFramesWithoutScript = 60;

    explicit HeadlessRunner(engine::Runtime& runtime, std::ostream& out = std::cout)
        : runtime_(runtime), out_(out) {}

    // Plays the script to its end; with no script, runs kFramesWithoutScript frames and prints
    // one state line. Returns the process exit code: 0, or 1 when an `expect` line failed.
    int Run(AutomationPlayer* script);

private:
    engine::Runtime& runtime_;
    std::ostream& out_;
};

}  // namespace app

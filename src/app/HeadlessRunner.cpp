/*
 * Steps the runtime in a plain loop without waiting for real time to pass. A script acts before
 * and after each step and decides when the loop ends.
 */
#include "app/HeadlessRunner.h"

#include <string>

#include "app/AutomationPlayer.h"
#include "app/GameState.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace app {

int HeadlessRunner::Run(AutomationPlayer* script) {
    if (!script) {
        for (int i = 0; i < kFramesWithoutScript; ++i) runtime_.Step(kFrameSeconds);
        out_ << GameState::Capture(runtime_).ToJson() << std::endl;
        return 0;
    }
    while (!script->done()) {
        script->BeforeFrame();
        runtime_.Step(kFrameSeconds);
        script->AfterFrame();
    }
    // Looked at once, after the loop, so the log gives one total for the whole script.
    if (script->failedExpectations() > 0) {
        engine::Log::Error(std::to_string(script->failedExpectations()) +
                           " expect line(s) of the script failed");
        return 1;
    }
    return 0;
}

}  // namespace app

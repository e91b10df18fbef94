/*
 * Runs a temporary WindowedGame and passes its exit code back.
 */
#include "app/FrontEnd.h"

#include "app/WindowedGame.h"

namespace app {

int RunWindowed(const AppOptions& options, engine::Runtime& runtime, AutomationPlayer* script) {
    return WindowedGame(options, runtime, script).Run();
}

}  // namespace app

// upend: the game. With --headless it runs with no window and no sound, and with --script it
// plays an automation script (docs/automation.md).
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/AutomationPlayer.h"
#include "app/AutomationScript.h"
#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Blocks of a megabyte or more (the art's canvases, the music being made, pictures) come
// straight from the system and go back to it when freed. Left to itself, glibc raises that
// bound to the largest block freed so far, and the start-up's freed canvases and sample buffers
// would stay in the process's heaps, counted in its memory for the whole run.
void ReturnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    ReturnLargeBlocksWhenFreed();
    app::CommandLine::Result parsed = app::CommandLine::Parse(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    const app::AppOptions& options = *parsed.options;

    // The script is read before anything starts, so a typo costs no game start.
    std::optional<app::AutomationScript> script;
    if (!options.script.empty()) {
        std::string error;
        script = app::AutomationScript::Load(options.script, error);
        if (!script) {
            engine::Log::Error(error);
            return app::CommandLine::kUsageError;
        }
    }

    std::unique_ptr<engine::Runtime> runtime = app::GameSetup::CreateRuntime(options);
    if (!runtime) return 1;
    std::unique_ptr<app::AutomationPlayer> player;
    if (script) player = std::make_unique<app::AutomationPlayer>(*runtime, std::move(*script));

    if (options.headless) return app::HeadlessRunner(*runtime).Run(player.get());
    return app::RunWindowed(options, *runtime, player.get());
}

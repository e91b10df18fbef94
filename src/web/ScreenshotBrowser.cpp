// Screenshot in the browser: the page takes no --screenshot option, and the browser's own
// tools (DevTools, the test's screenshot) capture the canvas, so the game writes no PNG here.
#include "app/Screenshot.h"
#include "engine/Log.h"

namespace app {

bool Screenshot::SavePng(const engine::Image&, const std::string& path) {
    engine::Log::Error("No screenshot written to " + path +
                       ": in the browser the page's own tools capture the canvas");
    return false;
}

engine::Image Screenshot::LoadPng(const std::string&) { return {}; }

}  // namespace app

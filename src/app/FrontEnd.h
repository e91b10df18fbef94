// The SDL2 front end: a real window with drawing, touch and mouse input, text entry and sound.
#pragma once

#include "app/AppOptions.h"

namespace engine {
class Runtime;
}

namespace app {

class AutomationPlayer;

// Runs the game in a window until it is closed (or the script ends when a screenshot is asked
// for). Returns the process exit code.
int RunWindowed(const AppOptions& options, engine::Runtime& runtime, AutomationPlayer* script);

}  // namespace app

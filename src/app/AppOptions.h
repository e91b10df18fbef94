// What the command line asks of one run of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Device.h"

namespace app {

struct AppOptions {
    bool headless = false;                  // no window, no sound
    std::string script;                     // automation script to play (docs/automation.md)
    std::string store;                      // store file; empty = the default path
    std::optional<engine::LocalDate> date;  // the device's local date; empty = today
    std::string language;  // the device language's English name; empty = the system's
    int width = 540;       // window or headless screen size, pixels
    int height = 960;
    float dpi = 0;  // 0 = the platform's (headless: none reported)
    uint64_t seed = 1;
    std::string screenshot;       // PNG written after the script (or after screenshotFrames)
    int screenshotFrames = -1;    // frames to run before the screenshot without a script
    bool checkRedraws = false;    // draw every frame and report changes a skip would miss
    std::string settingsFile;     // build settings (key = value); flags override it
    std::string font;             // TTF file for text; empty = DejaVu Sans found at run time
    std::string leaderboardHost;  // overrides the setting "leaderboard.host"
    std::string startScene;       // empty = the game's first scene
    std::string adsFill;          // overrides the setting "ads.fill": always, never, a rate
    std::vector<std::pair<std::string, std::string>> settingOverrides;  // --set KEY=VALUE
};

}  // namespace app

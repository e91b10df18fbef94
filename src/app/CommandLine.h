// The command line of `upend` (docs/automation.md): flags read into AppOptions and checked, with
// a clear error line for anything that cannot be honoured. The options the page in the browser
// takes too (date, seed, language, scene, ads) are read by their shared parser, OptionValues.
#pragma once

#include <optional>
#include <string_view>

#include "app/AppOptions.h"
#include "engine/Device.h"

namespace app {

class CommandLine {
public:
    // Exit code for a command line that cannot be used.
    static constexpr int kUsageError = 2;

    struct Result {
        std::optional<AppOptions> options;  // empty: do not run; exit with exitCode
        int exitCode = 0;                   // 0 after --help
    };

    // Reads the flags; --help prints the usage on standard output. Errors are logged.
    static Result Parse(int argc, const char* const* argv);

    // "540x960" -> width and height in pixels (1 to 16384 each); false otherwise.
    static bool ParseSize(std::string_view text, int& width, int& height);
};

}  // namespace app

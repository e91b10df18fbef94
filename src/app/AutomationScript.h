// An automation script (docs/automation.md) parsed into commands, one per line. The script owns
// its commands; AutomationPlayer plays them against a runtime. Positions are canvas units of the
// 1080 x 1920 portrait canvas with the origin at the top-left, y down.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class AutomationScript {
public:
    struct Command {
        enum class Kind {
            Frames,     // `run SECONDS`, `wait SECONDS`, `frames N`: `frames` frames, pointer as is
            Press,      // `press X Y`
            Move,       // `move X Y`
            Release,    // `release`
            Flick,      // `flick DX DY SECONDS`: x, y are the offset, frames the move's frames
            Tap,        // `tap NAME`
            State,      // `state`
            Type,       // `type TEXT`
            Backspace,  // `backspace`
            Submit,     // `submit`
            Log,        // `log TEXT`
            Expect,     // `expect KEY VALUE`
            AdWait,     // `ad wait`: frames until the full-screen ad's countdown is over (bounded)
            AdClose,    // `ad close`: the player closes the full-screen ad
            Start,      // `start`: the intro as a player goes through it, up to the game scene
        };
        Kind kind = Kind::Frames;
        int line = 0;        // 1-based line in the script, for messages
        float x = 0, y = 0;  // canvas units, origin top-left
        long frames = 0;     // frames of 1/60 s
        std::string text;    // element name, typed text, log text or expected value
        std::string key;     // `expect`: what is compared
    };

    // Parses script text. On failure returns nothing and sets `error` to
    // "<sourceName>:<line>: <problem>".
    static std::optional<AutomationScript> Parse(std::string_view source,
                                                 const std::string& sourceName, std::string& error);
    // Reads and parses a script file; a file that cannot be read is an error too.
    static std::optional<AutomationScript> Load(const std::string& path, std::string& error);

    const std::vector<Command>& commands() const { return commands_; }

    // Frames that a number of seconds of real time lasts at 60 frames a second (rounded).
    static long SecondsToFrames(double seconds);

private:
    std::vector<Command> commands_;
};

}  // namespace app

// The game's log: plain information and error lines on standard error.
// Tests may install a sink to read what was logged.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);
    // Replaces where lines go (nullptr restores standard error). Returns the previous sink.
    static Sink SetSink(Sink sink);
};

}  // namespace engine

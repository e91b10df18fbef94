/*
 * Formats log lines for standard error or hands them raw to an installed sink; one mutex guards
 * both the sink and the writing.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        // Runs with the mutex held, so a sink must neither log nor call SetSink: the mutex is not
        // recursive.
        CurrentSink()(level, line);
        return;
    }
    std::string text = level == LogLevel::Error ? "[error] " : "[info] ";
    text.append(line);
    text.push_back('\n');
    std::fputs(text.c_str(), stderr);
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace engine

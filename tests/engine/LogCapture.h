// Test helper: collects the lines logged while it lives, restoring the previous sink after.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine::testing {

class LogCapture {
public:
    LogCapture() {
        previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors_ : infos_).emplace_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& infos() const { return infos_; }

private:
    Log::Sink previous_;
    std::vector<std::string> errors_;
    std::vector<std::string> infos_;
};

}  // namespace engine::testing

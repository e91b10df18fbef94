// ThrottledLog: a kind of service notice written to stderr at most once a second, so an outage
// or a flood does not flood the log too. Lines are prefixed "upend-leaderboard: ". Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

namespace upend::leaderboard {

class ThrottledLog {
public:
    // Writes the line unless this log wrote one in the same second; true when it did.
    bool Write(std::string_view line);

private:
    std::atomic<int64_t> last_second_{-1};
};

}  // namespace upend::leaderboard

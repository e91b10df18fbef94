/*
 * Limits log output by claiming the current second in an atomic before writing.
 */
#include "ThrottledLog.h"

#include <chrono>
#include <cstdio>

namespace upend::leaderboard {

bool ThrottledLog::Write(std::string_view line) {
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    int64_t last = last_second_.load();
    // Of the threads that read the same old value, one wins the exchange; the others drop their
    // line.
    if (now == last || !last_second_.compare_exchange_strong(last, now)) return false;
    std::fprintf(stderr, "upend-leaderboard: %.*s\n", static_cast<int>(line.size()), line.data());
    return true;
}

}  // namespace upend::leaderboard

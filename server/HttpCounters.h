// HttpCounters: what the transport counts, for the service's metrics. Plain atomics the
// transport increments; anyone may read them at any time.
#pragma once

#include <atomic>
#include <cstdint>

namespace upend::leaderboard {

struct HttpCounters {
    std::atomic<uint64_t> connections_accepted{0};  // admitted by admission control
    std::atomic<uint64_t> connections_refused{0};   // over a cap with nothing idle to shed
    std::atomic<uint64_t> connections_shed{0};      // closed to make room for a newcomer
    std::atomic<uint64_t> requests_answered{0};     // replies written, refusals included
    std::atomic<uint64_t> requests_refused{0};      // unframeable: 400, 413, 431, 501, closed
    std::atomic<uint64_t> requests_cut_off{0};      // too slow to arrive (408 in the log)
};

}  // namespace upend::leaderboard

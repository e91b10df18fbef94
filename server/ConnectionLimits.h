// ConnectionLimits: how long and how much one client connection may take. Plain values,
// copied into every connection; the defaults are the service's defaults.
#pragma once

#include <chrono>
#include <cstddef>

namespace upend::leaderboard {

struct ConnectionLimits {
    // Longest wait for the next bytes while a request is being received.
    std::chrono::milliseconds read_timeout{5000};
    // Longest wait for the client to take more of a reply.
    std::chrono::milliseconds write_timeout{5000};
    // Longest idle time between two requests on one connection.
    std::chrono::milliseconds keep_alive_timeout{5000};
    // Whole-request bound from its first byte (or the TLS handshake from the connection's
    // start): a client trickling bytes is cut off here however steadily it trickles.
    std::chrono::milliseconds request_timeout{10000};
    // Largest body accepted; larger ones are answered 413.
    size_t max_body = 8 * 1024;
    // Bytes one request may make the HTTP layer read (head, body, skipped body) before the
    // connection is dropped.
    size_t request_budget = 64 * 1024;
    // Requests served on one connection before it is closed.
    size_t keep_alive_max = 1000;
    // Connections one client address (an IPv6 /64) may hold open at once; past it, its oldest
    // idle one is closed for the new one. Generous: many phones can share one carrier address.
    size_t max_connections_per_address = 256;
    // Connections open at once; 0: the descriptor limit less what the service itself needs.
    size_t max_connections = 0;
};

}  // namespace upend::leaderboard

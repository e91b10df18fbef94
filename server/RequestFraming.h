// RequestFraming: tells from the bytes received so far whether a whole HTTP/1.1 request is
// there, so a connection only takes a worker thread once it can be served without waiting on
// the client (workers never wait for request bytes). Stateless; looks at the head, its
// Content-Length and Transfer-Encoding, and the chunks of a chunked body.
#pragma once

#include <cstddef>
#include <string_view>

namespace upend::leaderboard {

class RequestFraming {
public:
    // Heads longer than this are handed on unfinished; the HTTP layer then refuses them.
    static constexpr size_t kMaxHeadBytes = 16 * 1024;

    // True when buffered holds the head and the whole body of the first request (by its
    // Content-Length, or its chunks up to the last one and the trailer), or when waiting
    // longer would not help: a body larger than max_body (refused unread), a malformed head,
    // length or chunk, an oversized head, or chunk framing past max_body + kMaxHeadBytes.
    // "Expect: 100-continue" gets no answer before its body: clients send the body anyway
    // after a short wait (the game's client never asks).
    static bool IsWhole(std::string_view buffered, size_t max_body);
};

}  // namespace upend::leaderboard

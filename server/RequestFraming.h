// RequestFraming: tells from the bytes received so far whether a whole HTTP/1.1 request is
// there, so a connection only takes a worker thread once it can be served without waiting on
// the client. Stateless; looks at the head and Content-Length only.
#pragma once

#include <cstddef>
#include <string_view>

namespace upend::leaderboard {

class RequestFraming {
public:
    // Heads longer than this are handed on unfinished; the HTTP layer then refuses them.
    static constexpr size_t kMaxHeadBytes = 16 * 1024;

    // True when buffered holds the head and the whole body of the first request, or when
    // waiting longer would not help: a body larger than max_body (refused unread), a chunked
    // body or "Expect: 100-continue" (both read by the HTTP layer itself), a malformed or an
    // oversized head.
    static bool IsWhole(std::string_view buffered, size_t max_body);
};

}  // namespace upend::leaderboard

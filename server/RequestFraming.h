// RequestFraming: tells from the bytes received so far whether a whole HTTP/1.1 request is
// there and how long it is, so a connection only takes a serving thread once it can be served
// without waiting on the client, and the HTTP layer never reads past the request's end.
// It is also the one judge of a request's shape: a head the HTTP layer might read differently
// (a malformed request line, bare LF line ends, NUL or other control bytes, two differing
// Content-Lengths, an odd length or coding) is refused here, before anything parses it.
// Stateless; looks at the head, its Content-Length and Transfer-Encoding, and the chunks of a
// chunked body.
#pragma once

#include <cstddef>
#include <string_view>

namespace upend::leaderboard {

class RequestFraming {
public:
    // Heads longer than this are refused (431).
    static constexpr size_t kMaxHeadBytes = 16 * 1024;

    enum class Verdict {
        Partial,  // wait for more bytes
        Whole,    // the first `length` bytes are one whole request
        Refused,  // answer `status` at once and close: the rest cannot be framed or trusted
    };

    struct Frame {
        Verdict verdict = Verdict::Partial;
        size_t length = 0;  // Whole: head and body
        int status = 0;     // Refused: 400, 413 (body over max_body) or 431 (head too long)
        // Whole: the request line's target, a view into the bytes inspected (valid while
        // they are), so the serving code can pick a thread before anything parses it.
        std::string_view target;
    };

    // The verdict on the first request in buffered. Refused as soon as a line is known to be
    // malformed, a body is announced larger than max_body, or chunk framing passes
    // max_body + kMaxHeadBytes. "Expect: 100-continue" gets no answer before its body: clients
    // send the body anyway after a short wait (the game's client never asks).
    static Frame Inspect(std::string_view buffered, size_t max_body);

    // True when waiting longer cannot change the verdict.
    static bool IsWhole(std::string_view buffered, size_t max_body) {
        return Inspect(buffered, max_body).verdict != Verdict::Partial;
    }
};

}  // namespace upend::leaderboard

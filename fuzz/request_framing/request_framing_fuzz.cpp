// Fuzz target for RequestFraming::Inspect, which reads raw client bytes before any HTTP
// parser does, decides when a connection is served (serving threads never wait for request
// bytes, so a wrong "whole" costs that client a 400, a wrong "wait" a 408) and how many bytes
// the request takes (the HTTP layer reads no further, and the next request starts there).
// Properties, on the input as a raw byte stream:
//  - it never crashes or reads past the bytes it is given, whatever they hold;
//  - with no blank line yet (no end of head) it is never whole, and a head past the size
//    limit is refused;
//  - a whole request is at most the bytes given, and those bytes alone are the same request;
//  - more bytes never turn "whole" back into "wait" (the verdict only ever moves forward);
//  - waiting is bounded: once max_body + kMaxHeadBytes more bytes have come it is whole, so
//    no request keeps a connection waiting on bytes it could never need;
//  - a head that names neither Content-Length nor Transfer-Encoding is whole when it ends;
// and on the input as the body of a well-formed request, sent with a Content-Length or in
// chunks: the request is whole once its last byte is there and not one byte before, and
// stays whole, with the same length, with the next pipelined request behind it (for chunks,
// as long as their
// framing stays within max_body + kMaxHeadBytes: past that it is refused).
// The input's last bytes choose the body limit, a split point and the chunk size.
// A broken property aborts, so libFuzzer keeps the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "RequestFraming.h"

namespace {

using upend::leaderboard::RequestFraming;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "request_framing_fuzz: property broken: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

using Frame = RequestFraming::Frame;
using Verdict = RequestFraming::Verdict;

// The verdict on exactly these bytes, from a heap copy of just that size, so AddressSanitizer
// sees any read past the end.
Frame Inspect(std::string_view bytes, size_t max_body) {
    const std::string copy(bytes);
    return RequestFraming::Inspect(copy, max_body);
}

bool IsWhole(std::string_view bytes, size_t max_body) {
    return Inspect(bytes, max_body).verdict != Verdict::Partial;
}

void CheckRawStream(const std::string& stream, size_t max_body, size_t split) {
    const Frame frame = Inspect(stream, max_body);
    const bool whole = frame.verdict != Verdict::Partial;
    if (frame.verdict == Verdict::Whole) {
        Check(frame.length <= stream.size(), "a request is longer than the bytes given");
        const Frame alone = Inspect(std::string_view(stream).substr(0, frame.length), max_body);
        Check(alone.verdict == Verdict::Whole && alone.length == frame.length,
              "a whole request is not the same request without the bytes after it");
    }
    const size_t head_end = stream.find("\r\n\r\n");
    if (head_end == std::string::npos) {
        Check(frame.verdict != Verdict::Whole, "a request without the end of its head is whole");
        Check(stream.size() <= RequestFraming::kMaxHeadBytes || frame.verdict == Verdict::Refused,
              "a head past the size limit is waited for");
    } else {
        const std::string head = Lowered(std::string_view(stream).substr(0, head_end));
        const bool names_body = head.find("content-length") != std::string::npos ||
                                head.find("transfer-encoding") != std::string::npos;
        Check(whole || names_body, "a head without a body waits for more");
    }

    const std::string_view prefix = std::string_view(stream).substr(0, split % (stream.size() + 1));
    Check(!IsWhole(prefix, max_body) || whole, "more bytes turned a whole request unfinished");

    const size_t enough = max_body + RequestFraming::kMaxHeadBytes + 1;
    Check(IsWhole(stream + std::string(enough, 'x'), max_body),
          "a request still waits after more bytes than it may ever need");
}

// request is a well-formed request ending in its body: `body` bytes of data, sent as
// `encoded` bytes (the same, or more when chunked).
void CheckWellFormed(const std::string& request, size_t body, size_t encoded, size_t max_body,
                     bool chunked) {
    const std::string next = "GET / HTTP/1.1\r\nHost: h\r\n";
    if (body > max_body || encoded > max_body + RequestFraming::kMaxHeadBytes) {
        Check(IsWhole(request, max_body), "an oversized body is waited for in full");
        return;
    }
    const Frame frame = Inspect(request, max_body);
    Check(frame.verdict == Verdict::Whole && frame.length == request.size(),
          "a well-formed request is not whole, or not as long as it is");
    const Frame followed = Inspect(request + next, max_body);
    Check(followed.verdict == Verdict::Whole && followed.length == request.size(),
          "a pipelined request changed the one before");
    Check(!IsWhole(request.substr(0, request.size() - 1), max_body),
          chunked ? "a chunked request was whole before its last byte"
                  : "a request was whole before the last byte of its Content-Length");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    // The service's 8 KiB, or small limits that fuzzed bodies can reach.
    const size_t max_body = provider.ConsumeBool() ? 8192 : provider.ConsumeIntegral<uint8_t>();
    const auto split = provider.ConsumeIntegral<uint16_t>();
    const size_t chunk = provider.ConsumeIntegralInRange<size_t>(1, 300);
    const std::string stream = provider.ConsumeRemainingBytesAsString();

    CheckRawStream(stream, max_body, split);

    const std::string head = "POST /databases/General/UpdateScoresGeneric.php HTTP/1.1\r\n";
    CheckWellFormed(head + "Content-Length: " + std::to_string(stream.size()) + "\r\n\r\n" + stream,
                    stream.size(), stream.size(), max_body, false);
    std::string chunks;
    for (size_t at = 0; at < stream.size(); at += chunk) {
        const std::string_view piece = std::string_view(stream).substr(at, chunk);
        char size_line[32];
        std::snprintf(size_line, sizeof size_line, "%zx\r\n", piece.size());
        chunks += size_line;
        chunks += piece;
        chunks += "\r\n";
    }
    chunks += "0\r\n\r\n";
    CheckWellFormed(head + "Transfer-Encoding: chunked\r\n\r\n" + chunks, stream.size(),
                    chunks.size(), max_body, true);
    return 0;
}

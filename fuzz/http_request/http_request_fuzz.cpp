// Fuzz target for the request path: client bytes in (RequestReader, Beast's parser and the
// service's rules), replies out (ReplyFraming). Properties:
//  - it never crashes or reads past the bytes it is given, whatever they hold;
//  - the bytes read the same way however they are split over reads: the same requests and
//    replies, the same bytes left over (one framing, not one per arrival pattern); a refusal
//    may come sooner when a start line is judged before its head is whole, never later;
//  - nothing is read after a refusal, and every byte belongs to at most one request;
//  - the input as the body of one well-formed request (by Content-Length, or in chunks) is
//    exactly one request with exactly that body, with nothing left over: no second request
//    comes out of one framed request, whatever its body holds;
//  - every reply frames as exactly one response that a parser reads back whole.
// A broken property aborts, so libFuzzer keeps the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "ReplyFraming.h"
#include "RequestReader.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using upend::leaderboard::FrameReply;
using upend::leaderboard::HttpReply;
using upend::leaderboard::RequestReader;

constexpr size_t kMaxBody = 8192;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "http_request_fuzz: property broken: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

struct Outcome {
    std::vector<std::string> requests;  // method, target and body of each whole request
    int refusal = 0;
    size_t left = 0;      // bytes received and not taken by any request
    bool midway = false;  // the bytes ended inside a request
    std::vector<std::string> replies;
};

// The reply a request gets, framed; it must read back as one whole response.
std::string Framed(const HttpReply& reply, unsigned version, bool head, bool keep_alive) {
    std::ostringstream out;
    out << FrameReply(reply, version, head, keep_alive);
    const std::string bytes = out.str();
    http::response_parser<http::string_body> parser;
    parser.eager(true);  // the body in the same call as the head
    if (head) parser.skip(true);
    beast::error_code error;
    const size_t used = parser.put(boost::asio::buffer(bytes), error);
    if (!error && !parser.is_done()) parser.put_eof(error);  // no length: read to the end
    if (error || !parser.is_done()) {
        std::fprintf(stderr, "%s\n%s\n", error.message().c_str(), bytes.c_str());
        Fail("a reply does not parse back");
    }
    Check(used == bytes.size() || parser.get().result_int() == 304 ||
              parser.get().result_int() == 204 || head,
          "a reply holds more than one response");
    return bytes;
}

// Feeds bytes to one reader in pieces cut at `cuts`, as a connection would receive them.
Outcome Read(const std::string& bytes, const std::vector<size_t>& cuts) {
    Outcome outcome;
    RequestReader reader(kMaxBody);
    beast::flat_buffer buffer;
    size_t given = 0;
    size_t cut = 0;
    while (true) {
        const RequestReader::Progress progress = reader.Feed(buffer);
        if (progress == RequestReader::Progress::Refused) {
            outcome.refusal = reader.refusal();
            outcome.replies.push_back(
                Framed(HttpReply::Text(outcome.refusal, "refused"), 11, false, false));
            break;  // nothing after a refusal is read
        }
        if (progress == RequestReader::Progress::Whole) {
            auto& request = reader.request();
            outcome.requests.push_back(std::string(request.method_string()) + " " +
                                       std::string(request.target()) + " " + request.body());
            Check(RequestReader::PathOf(request.target()).has_value(),
                  "a request without a path was served");
            const bool head = request.method() == http::verb::head;
            outcome.replies.push_back(Framed(HttpReply::Text(200, request.body()),
                                             request.version(), head, request.keep_alive()));
            reader.Start();
            continue;
        }
        if (given == bytes.size()) break;
        const size_t next = cut < cuts.size() ? std::min(cuts[cut++], bytes.size()) : bytes.size();
        const size_t end = std::max(next, given + 1);
        const std::string_view piece = std::string_view(bytes).substr(given, end - given);
        auto room = buffer.prepare(piece.size());
        std::memcpy(room.data(), piece.data(), piece.size());
        buffer.commit(piece.size());
        given = end;
    }
    outcome.left = buffer.size() + (bytes.size() - given);
    outcome.midway = reader.started();
    return outcome;
}

void CheckOneRequest(const std::string& head, const std::string& framed_body,
                     const std::string& body) {
    const std::string whole = head + framed_body;
    const Outcome outcome = Read(whole, {});
    if (outcome.refusal == 413) return;  // over the cap: refused, which is allowed
    Check(outcome.refusal == 0, "a well-formed request was refused");
    Check(outcome.requests.size() == 1, "one framed request read as another count");
    Check(outcome.requests[0].ends_with(" " + body), "the body read is not the body sent");
    Check(outcome.left == 0, "bytes of a framed request were left for a next one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FuzzedDataProvider provider(data, size);
    std::vector<size_t> cuts;
    for (int i = 0; i < 8 && provider.remaining_bytes() > 0; ++i) {
        cuts.push_back(provider.ConsumeIntegralInRange<size_t>(0, size));
    }
    std::sort(cuts.begin(), cuts.end());

    const Outcome whole = Read(bytes, {});
    const Outcome split = Read(bytes, cuts);
    // The parser may judge a start line before its head is whole: a request refused in one
    // reading may still be waiting for the end of its head in the other. Up to that request
    // both read the same; with no refusal at all they read the same to the end.
    const size_t common = std::min(whole.requests.size(), split.requests.size());
    for (size_t i = 0; i < common; ++i) {
        Check(whole.requests[i] == split.requests[i], "splitting the bytes changed a request");
        Check(whole.replies[i] == split.replies[i], "splitting the bytes changed a reply");
    }
    if (whole.refusal == 0 && split.refusal == 0) {
        Check(whole.requests == split.requests, "splitting the bytes changed the requests read");
        // Inside a request the parser holds what it has taken, however much that is.
        Check(whole.midway == split.midway, "splitting the bytes changed where a request ends");
        if (!whole.midway) Check(whole.left == split.left, "splitting changed the bytes left");
    } else {
        Check(whole.requests.size() == split.requests.size(),
              "splitting the bytes let a request through past a refusal");
    }

    const std::string line =
        "POST /databases/General/DownloadScoresGeneric.php HTTP/1.1\r\nHost: x\r\n";
    CheckOneRequest(line + "Content-Length: " + std::to_string(bytes.size()) + "\r\n\r\n", bytes,
                    bytes);
    std::string chunks;
    for (size_t at = 0; at < bytes.size();) {
        const size_t n = std::min<size_t>(bytes.size() - at, 1 + (at * 7 + bytes.size()) % 97);
        char size_line[32];
        std::snprintf(size_line, sizeof size_line, "%zx\r\n", n);
        chunks += size_line + bytes.substr(at, n) + "\r\n";
        at += n;
    }
    CheckOneRequest(line + "Transfer-Encoding: chunked\r\n\r\n", chunks + "0\r\n\r\n", bytes);
    return 0;
}

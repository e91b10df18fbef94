// When a connection's bytes make a request that can be served without waiting, how long it
// is, and which heads are refused before anything parses them.
#include <gtest/gtest.h>

#include "RequestFraming.h"

namespace upend::leaderboard {
namespace {

using Verdict = RequestFraming::Verdict;

TEST(RequestFramingTest, WaitsForTheHeadAndTheAnnouncedBody) {
    const std::string head = "POST /x HTTP/1.1\r\nHost: h\r\ncontent-LENGTH: 5\r\n\r\n";
    const std::string chunked = "POST /x HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n";
    const std::string expect =
        "POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n";
    const std::string chunks = chunked + "5;ext=1\r\nhello\r\n0\r\n\r\n";
    const std::string trailer = chunked + "5\r\nhello\r\n0\r\nTrailer: x\r\n\r\n";
    const std::string twice =
        "POST /x HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\n12345";
    struct Case {
        std::string bytes;
        Verdict verdict;
        size_t length;  // when whole
    };
    const Case cases[] = {
        {"POST /x HTTP/1.1\r\nHost: h\r\n", Verdict::Partial, 0},
        {"GET / HTTP/1.1\r\n\r\n", Verdict::Whole, 18},
        {"GET / HTTP/1.0\r\n\r\nGET", Verdict::Whole, 18},
        {head, Verdict::Partial, 0},
        {head + "1234", Verdict::Partial, 0},
        {head + "12345", Verdict::Whole, head.size() + 5},
        {head + "12345GET / HTTP/1.1\r\n", Verdict::Whole, head.size() + 5},  // the next may follow
        // "100-continue" is not answered early: the body is waited for like any other.
        {expect, Verdict::Partial, 0},
        {expect + "12345", Verdict::Whole, expect.size() + 5},
        {chunked, Verdict::Partial, 0},
        {chunked + "5\r\nhel", Verdict::Partial, 0},
        {chunked + "5;ext=1\r\nhello\r\n0\r\n", Verdict::Partial, 0},
        {chunks, Verdict::Whole, chunks.size()},
        {chunks + "GET", Verdict::Whole, chunks.size()},
        {chunked + "5\r\nhello\r\n0\r\nTrailer: x\r\n", Verdict::Partial, 0},
        {trailer, Verdict::Whole, trailer.size()},
        {twice, Verdict::Whole, twice.size()},  // one length, given twice
    };
    for (const Case& c : cases) {
        const auto frame = RequestFraming::Inspect(c.bytes, 8192);
        EXPECT_EQ(frame.verdict, c.verdict) << c.bytes.substr(0, 80);
        if (c.verdict == Verdict::Whole) {
            EXPECT_EQ(frame.length, c.length) << c.bytes;
        }
    }
    // A whole request names its target, so the serving code can pick its thread.
    EXPECT_EQ(RequestFraming::Inspect(head + "12345", 8192).target, "/x");
    EXPECT_EQ(RequestFraming::Inspect("GET /a?b=c HTTP/1.1\r\n\r\nGET /d", 8192).target, "/a?b=c");
}

TEST(RequestFramingTest, RefusesWhatCannotBeFramedAsSoonAsItIsSeen) {
    const std::string line = "POST /x HTTP/1.1\r\n";
    const std::string chunked = line + "Transfer-Encoding: chunked\r\n\r\n";
    struct Case {
        std::string bytes;
        int status;
    };
    const Case cases[] = {
        {"x\r\n", 400},  // not a request line
        {"x\r\nx\r\nx\r\n\r\n", 400},
        {"\r\nGET / HTTP/1.1\r\n\r\n", 400},  // an empty line first
        {"GET  / HTTP/1.1\r\n", 400},         // two spaces
        {"GET / HTTP/2.0\r\n", 400},          // a version we do not speak
        {"GET / http/1.1\r\n", 400},
        {"G(T / HTTP/1.1\r\n", 400},  // not a method
        {"GET /\x7f HTTP/1.1\r\n", 400},
        {std::string("GET /\0", 6), 400},  // a NUL, before the line ends
        {std::string("GET / HTTP/1.1\r\nHost: a\0", 24), 400},
        {"GET / HTTP/1.1\n", 400},  // bare LF
        {"GET / HTTP/1.1\r\nHost: h\n", 400},
        {"GET / HTTP/1.1\r\nHo\rst: h", 400},    // bare CR
        {line + "Content-Length : 5\r\n", 400},  // space before the colon
        {line + " folded\r\n", 400},             // obsolete line folding
        {line + "no colon\r\n", 400},
        {line + "Content-Length: 32\r\nContent-Length: 40\r\n", 400},
        {line + "Content-Length: 32\r\nContent-Length: 5\r\n", 400},
        {line + "Content-Length: +5\r\n", 400},
        {line + "Content-Length: five\r\n", 400},
        {line + "Content-Length: 5, 5\r\n", 400},
        {line + "Content-Length: \r\n", 400},
        {line + "Transfer-Encoding: gzip\r\n", 400},
        {line + "Content-Length: 9000\r\n\r\n", 413},  // too big: refused unread
        {chunked + "zz\r\n", 400},
        {chunked + "5\r\nhelloXX", 400},  // no CRLF after the chunk
        {chunked + "2001\r\n", 413},      // over 8 KiB
        {"GET /" + std::string(RequestFraming::kMaxHeadBytes, 'a'), 431},
        {line + "A: " + std::string(RequestFraming::kMaxHeadBytes, 'a') + "\r\n\r\n", 431},
    };
    for (const Case& c : cases) {
        const auto frame = RequestFraming::Inspect(c.bytes, 8192);
        EXPECT_EQ(frame.verdict, Verdict::Refused) << c.bytes.substr(0, 80);
        EXPECT_EQ(frame.status, c.status) << c.bytes.substr(0, 80);
    }
}

}  // namespace
}  // namespace upend::leaderboard

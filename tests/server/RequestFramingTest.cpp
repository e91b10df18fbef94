// When a connection's bytes make a request a worker can serve without waiting.
#include <gtest/gtest.h>

#include "RequestFraming.h"

namespace upend::leaderboard {
namespace {

TEST(RequestFramingTest, WaitsForTheHeadAndTheAnnouncedBody) {
    const std::string head = "POST /x HTTP/1.1\r\nHost: h\r\ncontent-LENGTH: 5\r\n\r\n";
    const std::string chunked = "POST /x HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n";
    struct Case {
        std::string bytes;
        bool whole;
    };
    const Case cases[] = {
        {"POST /x HTTP/1.1\r\nHost: h\r\n", false},
        {"GET / HTTP/1.1\r\n\r\n", true},
        {head, false},
        {head + "1234", false},
        {head + "12345", true},
        {head + "12345GET / HTTP/1.1\r\n", true},                    // the next request may follow
        {"POST /x HTTP/1.1\r\nContent-Length: 9000\r\n\r\n", true},  // too big: refuse now
        // "100-continue" is not answered early: the body is waited for like any other.
        {"POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n", false},
        {"POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n12345", true},
        {chunked, false},
        {chunked + "5\r\nhel", false},
        {chunked + "5;ext=1\r\nhello\r\n0\r\n", false},
        {chunked + "5;ext=1\r\nhello\r\n0\r\n\r\n", true},
        {chunked + "5\r\nhello\r\n0\r\nTrailer: x\r\n", false},
        {chunked + "5\r\nhello\r\n0\r\nTrailer: x\r\n\r\n", true},
        {chunked + "zz\r\n", true},                                     // malformed: refuse now
        {chunked + "5\r\nhelloXX", true},                               // no CRLF after the chunk
        {chunked + "2001\r\n", true},                                   // over 8 KiB: refuse now
        {"POST /x HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", true},  // refused at once
        {"POST /x HTTP/1.1\r\nContent-Length: five\r\n\r\n", true},
        {"GET /" + std::string(RequestFraming::kMaxHeadBytes, 'a'), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RequestFraming::IsWhole(c.bytes, 8192), c.whole) << c.bytes.substr(0, 80);
    }
}

}  // namespace
}  // namespace upend::leaderboard

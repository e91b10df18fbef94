// When a connection's bytes make a request a worker can serve without waiting.
#include <gtest/gtest.h>

#include "RequestFraming.h"

namespace upend::leaderboard {
namespace {

TEST(RequestFramingTest, WaitsForTheHeadAndTheAnnouncedBody) {
    const std::string head = "POST /x HTTP/1.1\r\nHost: h\r\ncontent-LENGTH: 5\r\n\r\n";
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
        {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", true},
        {"POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n", true},
        {"POST /x HTTP/1.1\r\nContent-Length: five\r\n\r\n", true},
        {"GET /" + std::string(RequestFraming::kMaxHeadBytes, 'a'), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RequestFraming::IsWhole(c.bytes, 8192), c.whole) << c.bytes.substr(0, 80);
    }
}

}  // namespace
}  // namespace upend::leaderboard

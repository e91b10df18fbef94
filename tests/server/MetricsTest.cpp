// The metrics' text exposition: counters by route and status, cumulative histograms, and
// labels that no request can multiply.
#include <gtest/gtest.h>

#include <regex>

#include "Metrics.h"

namespace upend::leaderboard::testing {
namespace {

// The value of the sample line that starts with series, or -1 when there is none.
double Value(const std::string& text, const std::string& series) {
    // The line break in front keeps the match at the start of a line, and the space behind keeps a
    // series from matching a longer name that begins with it. The two characters are the 2 added
    // below. Labels must be given in full and in the order they are rendered.
    const size_t at = text.find("\n" + series + " ");
    if (at == std::string::npos) return -1;
    return std::stod(text.substr(at + series.size() + 2));
}

TEST(MetricsTest, CountsRepliesByRouteAndStatus) {
    // The three upload times, 0.0002, 0.003 and 2.0 seconds, are chosen to fall into different
    // buckets, and they add up to the 2.0032 checked at the end.
    Metrics metrics;
    metrics.RequestAnswered(Metrics::Route::Upload, 200, 0.0002);
    metrics.RequestAnswered(Metrics::Route::Upload, 200, 0.003);
    metrics.RequestAnswered(Metrics::Route::Upload, 503, 2.0);
    metrics.RequestAnswered(Metrics::Route::Download, 700, 0.001);  // no real status
    const std::string text = metrics.Render();
    EXPECT_EQ(Value(text, R"(upend_http_requests_total{route="upload",status="200"})"), 2);
    EXPECT_EQ(Value(text, R"(upend_http_requests_total{route="upload",status="503"})"), 1);
    EXPECT_EQ(Value(text, R"(upend_http_requests_total{route="download",status="other"})"), 1);
    // Cumulative buckets: le=0.00025 holds the first, le=0.005 the second too, +Inf all.
    const std::string bucket = R"(upend_http_request_duration_seconds_bucket{route="upload",le=)";
    EXPECT_EQ(Value(text, bucket + R"("0.0001"})"), 0);
    EXPECT_EQ(Value(text, bucket + R"("0.00025"})"), 1);
    EXPECT_EQ(Value(text, bucket + R"("0.005"})"), 2);
    // The 2.0 second reply is beyond le=1, so it shows only in +Inf, which must equal the count.
    EXPECT_EQ(Value(text, bucket + R"("1"})"), 2);
    EXPECT_EQ(Value(text, bucket + R"("+Inf"})"), 3);
    EXPECT_EQ(Value(text, R"(upend_http_request_duration_seconds_count{route="upload"})"), 3);
    // The sum is floating point and passes through text, so it is compared with a tolerance.
    EXPECT_NEAR(Value(text, R"(upend_http_request_duration_seconds_sum{route="upload"})"), 2.0032,
                1e-6);
}

TEST(MetricsTest, EveryLineIsACommentOrASample) {
    Metrics metrics;
    HttpCounters transport;  // the transport's own: read when rendering, not counted twice
    transport.connections_accepted = 2;
    transport.requests_cut_off = 3;
    // The final true marks the round trip as failed, which the error counter for submit shows
    // below.
    metrics.StoreRoundTrip(Metrics::StoreOp::Submit, 0.001, true);
    const std::string text = metrics.Render(Metrics::Read(transport, 1));
    EXPECT_EQ(Value(text, "upend_connections_open"), 1);
    EXPECT_EQ(Value(text, "upend_connections_opened_total"), 2);
    EXPECT_EQ(Value(text, "upend_http_requests_cut_off_total"), 3);
    EXPECT_EQ(Value(text, R"(upend_store_errors_total{op="submit"})"), 1);
    // A line is either HELP or TYPE with some text, or a name, optional labels and one number. The
    // value may hold only digits, dots, e and signs, so a sample of NaN or Inf fails, while
    // le="+Inf" passes as a quoted label.
    const std::regex line(
        R"((# (HELP|TYPE) [a-z_]+ .+)|([a-z_]+(\{[a-z_]+="[^"]*"(,[a-z_]+="[^"]*")*\})? [0-9.e+-]+))");
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // This has to stop the test: with end at npos, start = end + 1 would wrap to 0 and the
        // loop would begin again for ever.
        ASSERT_NE(end, std::string::npos) << "the text must end with a line break";
        const std::string one = text.substr(start, end - start);
        EXPECT_TRUE(std::regex_match(one, line)) << one;
        start = end + 1;
    }
}

TEST(MetricsTest, PathsFromClientsFallIntoFixedRoutes) {
    EXPECT_EQ(Metrics::RouteOf("/databases/General/UpdateScoresGeneric.php"),
              Metrics::Route::Upload);
    EXPECT_EQ(Metrics::RouteOf("/metrics"), Metrics::Route::Metrics);
    EXPECT_EQ(Metrics::RouteOf("-"), Metrics::Route::Unframed);
    // RouteOf matches exactly: a trailing slash, other letter case or a query is enough to miss.
    // The path with a quote and a line break would forge a sample if it were copied into a label;
    // as a Route value it carries none of its text.
    for (const char* path : {"/metrics/", "/METRICS", "/x\"}\nupend_fake 1", "/index.html",
                             "/databases/General/UpdateScoresGeneric.php?a=b"}) {
        EXPECT_EQ(Metrics::RouteOf(path), Metrics::Route::Other) << path;
    }
}

}  // namespace
}  // namespace upend::leaderboard::testing

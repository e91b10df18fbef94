// /healthz and /metrics as an operator meets them, on both stores: answered to allowed
// addresses only, counting what the service did, the probe kept out of the access log; and
// the score ceiling an operator may set.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "Backends.h"
#include "RawSocket.h"
#include "RedisProcesses.h"

namespace upend::leaderboard::testing {
namespace {

using namespace std::chrono_literals;

// The value of the sample line for series in a /metrics body, or -1 when there is none.
double Sample(const std::string& text, const std::string& series) {
    const size_t at = text.find("\n" + series + " ");
    if (at == std::string::npos) return -1;
    return std::stod(text.substr(at + series.size() + 2));
}

// How much series grew from one /metrics body to a later one (the counters are the
// process's, and other tests in this process count too).
double Growth(const std::string& before, const std::string& after, const std::string& series) {
    return std::max(0.0, Sample(after, series)) - std::max(0.0, Sample(before, series));
}

// Everything written to file so far.
std::string Contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char chunk[4096];
    while (const size_t n = std::fread(chunk, 1, sizeof chunk, file)) text.append(chunk, n);
    return text;
}

template <typename Backend>
class OperatorRoutesTest : public BackendTest<Backend> {};
TYPED_TEST_SUITE(OperatorRoutesTest, Backends, BackendNames);

TYPED_TEST(OperatorRoutesTest, HealthAndMetricsTellWhatTheServiceDid) {
    std::FILE* log = std::tmpfile();
    ServerConfig config = TestConfig();
    config.access_log = log;
    config.operations.max_score = 100;
    auto client = this->ClientFor(this->Serve(config));
    const std::string before = client.Get("/metrics")->body;

    for (int i = 0; i < 3; ++i) {
        auto health = client.Get("/healthz");
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 200);
        EXPECT_EQ(health->body, "ok");
    }
    EXPECT_EQ(client.Head("/healthz")->status, 200);
    EXPECT_EQ(Upload(client, "A", "10")->status, 200);
    EXPECT_EQ(Upload(client, "B", "20")->status, 200);
    EXPECT_EQ(Upload(client, "C", "101")->status, 400);
    EXPECT_EQ(Download(client, "10")->body, "B:20|A:10");
    EXPECT_EQ(Download(client, "5")->body, "B:20|A:10");  // from the rendering just made

    auto metrics = client.Get("/metrics?debug=1&route=\"x\"");  // a query changes nothing
    ASSERT_TRUE(metrics);
    ASSERT_EQ(metrics->status, 200);
    EXPECT_EQ(metrics->get_header_value("Content-Type"),
              "text/plain; version=0.0.4; charset=utf-8");
    const std::string& text = metrics->body;
    EXPECT_EQ(Growth(before, text, R"(upend_http_requests_total{route="upload",status="200"})"), 2);
    EXPECT_EQ(Growth(before, text, R"(upend_http_requests_total{route="upload",status="400"})"), 1);
    EXPECT_EQ(Growth(before, text, R"(upend_http_requests_total{route="download",status="200"})"),
              2);
    EXPECT_EQ(Growth(before, text, R"(upend_http_requests_total{route="healthz",status="200"})"),
              4);
    EXPECT_EQ(Growth(before, text, R"(upend_http_request_duration_seconds_count{route="upload"})"),
              3);
    EXPECT_EQ(Growth(before, text, R"(upend_store_operation_seconds_count{op="submit"})"), 2);
    EXPECT_EQ(Growth(before, text, R"(upend_store_operation_seconds_count{op="top"})"), 1);
    EXPECT_EQ(Growth(before, text, R"(upend_store_operation_seconds_count{op="check"})"), 4);
    EXPECT_EQ(Growth(before, text, R"(upend_store_errors_total{op="submit"})"), 0);
    EXPECT_EQ(Growth(before, text, "upend_reply_cache_hits_total"), 1);
    EXPECT_EQ(Growth(before, text, "upend_reply_cache_misses_total"), 1);
    EXPECT_GE(Sample(text, "upend_connections_open"), 1);

    // Another method is told which ones the route takes (and is no probe: it is logged).
    auto posted = client.Post("/healthz", "", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 405);
    EXPECT_EQ(posted->get_header_value("Allow"), "GET, HEAD");

    // The scrape is logged; the health probes are not. A reply's line is written once the
    // reply is sent: stopping the service first lets every line in.
    this->servers_.clear();
    const std::string lines = Contents(log);
    std::fclose(log);
    EXPECT_NE(lines.find("GET /metrics 200"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("GET /healthz"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("HEAD /healthz"), std::string::npos) << lines;
    EXPECT_NE(lines.find("UpdateScoresGeneric.php 400"), std::string::npos) << lines;
    EXPECT_NE(lines.find("POST /healthz 405"), std::string::npos) << lines;
}

TYPED_TEST(OperatorRoutesTest, OtherAddressesFindNothingThere) {
    std::FILE* log = std::tmpfile();
    ServerConfig config = TestConfig();
    config.access_log = log;
    config.operations.admin_from = {"10.0.0.0/8", "fd00::/8"};  // not loopback, where we are
    auto client = this->ClientFor(this->Serve(config));
    for (const char* path : {"/healthz", "/metrics", "/metrics?x=1"}) {
        auto reply = client.Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
        EXPECT_EQ(reply->body, "not found") << path;
    }
    // Paths next to the routes are no routes, whoever asks.
    for (const char* path : {"/metrics/", "/healthz/x", "/METRICS", "/%6detrics", "/healthz%00"}) {
        auto reply = client.Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
    }
    // A refused probe is no balancer's: it gets its log line.
    this->servers_.clear();
    const std::string lines = Contents(log);
    std::fclose(log);
    EXPECT_NE(lines.find("GET /healthz 404"), std::string::npos) << lines;
}

TYPED_TEST(OperatorRoutesTest, TheCeilingRefusesOnlyScoresAboveIt) {
    ServerConfig config = TestConfig();
    config.operations.max_score = 1000;
    auto client = this->ClientFor(this->Serve(config));
    EXPECT_EQ(Upload(client, "AtIt", "1000")->status, 200);
    auto above = Upload(client, "Above", "1001");
    ASSERT_TRUE(above);
    EXPECT_EQ(above->status, 400);
    EXPECT_EQ(above->body, "scorePost is above this leaderboard's ceiling of 1000");
    EXPECT_EQ(Upload(client, "AtIt", "2147483647")->status, 400);  // nor a better one
    EXPECT_EQ(Download(client, "10")->body, "AtIt:1000");
}

TEST(OperatorRoutesRateTest, UploadsRefusedByTheRateLimitAreCounted) {
    SqliteBackend backend;
    ServerConfig config = TestConfig();
    config.upload_rate = 0.001;
    config.upload_burst = 2;
    LeaderboardServer server(config, backend.MakeStore());
    server.Start();
    httplib::Client client("127.0.0.1", server.port());
    const std::string before = client.Get("/metrics")->body;
    for (int i = 0; i < 5; ++i) Upload(client, "R", std::to_string(i));
    const std::string text = client.Get("/metrics")->body;
    EXPECT_EQ(Growth(before, text, "upend_uploads_rate_limited_total"), 3);
    EXPECT_EQ(Growth(before, text, R"(upend_http_requests_total{route="upload",status="429"})"), 3);
}

// What the transport refuses before any route sees it is counted too: by route `unframed`
// with its status, and in the transport's own totals, read when /metrics renders.
TEST(OperatorRoutesRateTest, RequestsTheTransportRefusedAreCounted) {
    SqliteBackend backend;
    ServerConfig config = TestConfig();
    config.limits.read_timeout = 300ms;
    config.limits.request_timeout = 300ms;
    LeaderboardServer server(config, backend.MakeStore());
    server.Start();
    httplib::Client client("127.0.0.1", server.port());
    const std::string before = client.Get("/metrics")->body;
    {
        RawSocket garbage(server.port());
        ASSERT_TRUE(garbage.Send("NOT HTTP AT ALL\r\n\r\n"));
        EXPECT_NE(garbage.ReceiveUntilClosed(2s).find(" 400 "), std::string::npos);
        RawSocket slow(server.port());
        ASSERT_TRUE(slow.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n"));  // and no more
        bool closed = false;
        slow.ReceiveUntilClosed(3s, &closed);
        EXPECT_TRUE(closed);
    }
    const std::string text = client.Get("/metrics")->body;
    EXPECT_EQ(Growth(before, text, R"(upend_http_requests_total{route="unframed",status="400"})"),
              1);
    EXPECT_EQ(Growth(before, text, R"(upend_http_requests_total{route="unframed",status="408"})"),
              1);
    EXPECT_EQ(Growth(before, text, "upend_http_requests_refused_total"), 1);
    EXPECT_EQ(Growth(before, text, "upend_http_requests_cut_off_total"), 1);
    // The two raw connections and the scrape's own (the client does not keep its connections).
    EXPECT_EQ(Growth(before, text, "upend_connections_opened_total"), 3);
}

TEST(OperatorRoutesRedisTest, HealthFollowsTheStore) {
    TempDir dir;
    RedisProcess redis(dir.path());
    ASSERT_TRUE(redis.Start()) << "redis-server did not start";
    LeaderboardServer server(TestConfig(),
                             std::make_unique<RedisScoreStore>("127.0.0.1", redis.port(), 4));
    server.Start();
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(10s);
    EXPECT_EQ(client.Get("/healthz")->status, 200);
    const std::string before = client.Get("/metrics")->body;

    redis.Kill();
    auto down = client.Get("/healthz");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->status, 503);
    EXPECT_EQ(Upload(client, "X", "1")->status, 503);
    const std::string text = client.Get("/metrics")->body;
    EXPECT_EQ(Growth(before, text, R"(upend_store_errors_total{op="check"})"), 1);
    EXPECT_EQ(Growth(before, text, R"(upend_store_errors_total{op="submit"})"), 1);

    ASSERT_TRUE(redis.Start()) << "redis-server did not start again";
    EXPECT_EQ(client.Get("/healthz")->status, 200);
}

}  // namespace
}  // namespace upend::leaderboard::testing

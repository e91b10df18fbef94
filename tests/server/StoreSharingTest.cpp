// What each store promises beyond the common behaviour: Redis shares one ranking between
// several service instances; SQLite keeps its ranking, and its tie order, across restarts.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <thread>

#include "Backends.h"

namespace upend::leaderboard::testing {
namespace {

using RedisSharingTest = BackendTest<RedisBackend>;
using SqliteRestartTest = BackendTest<SqliteBackend>;

TEST_F(RedisSharingTest, InstancesShareBestScoresAndTieOrder) {
    auto a = ClientFor(Serve());
    auto b = ClientFor(Serve());
    ASSERT_EQ(Upload(a, "X", "10")->status, 200);
    ASSERT_EQ(Upload(b, "Y", "10")->status, 200);
    ASSERT_EQ(Upload(b, "X", "5")->status, 200);  // lower, through the other instance
    // An instance sees its own uploads at once, the other's within the revision's lifetime.
    EXPECT_EQ(Download(b, "10")->body, "X:10|Y:10");
    std::this_thread::sleep_for(RedisScoreStore::kRevisionTtl * 2);
    EXPECT_EQ(Download(a, "10")->body, "X:10|Y:10");
    EXPECT_EQ(Download(b, "10")->body, "X:10|Y:10");

    // Both instances race on the same names; each name ends with its highest score.
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            auto client = ClientFor(*servers_[t % 2]);
            for (int i = 0; i < 100; ++i) {
                Upload(client, "race" + std::to_string(i % 4), std::to_string(t * 100 + i));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::this_thread::sleep_for(RedisScoreStore::kRevisionTtl * 2);
    const auto table = ParseReply(Download(b, "10")->body);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(table.at("race" + std::to_string(n)), 796 + n);
    EXPECT_EQ(Download(a, "10")->body, Download(b, "10")->body);
}

// The calls of a Redis command the server has run so far.
long long CommandCalls(int port, const std::string& command) {
    redisContext* context = redisConnect("127.0.0.1", port);
    auto* reply = static_cast<redisReply*>(redisCommand(context, "INFO commandstats"));
    long long calls = -1;
    if (reply && reply->type == REDIS_REPLY_STRING) {
        const std::string info(reply->str, reply->len);
        const std::string key = "cmdstat_" + command + ":calls=";
        const size_t at = info.find(key);
        calls = at == std::string::npos ? 0 : std::stoll(info.substr(at + key.size()));
    }
    freeReplyObject(reply);
    redisFree(context);
    return calls;
}

// Regression: every download read the table's revision from Redis, a round trip each, so an
// instance served 26-41k downloads a second against SQLite's 115-195k.
TEST_F(RedisSharingTest, DownloadsCostNoRoundTripOfTheirOwn) {
    auto client = ClientFor(Serve());
    ASSERT_EQ(Upload(client, "Solo", "3")->status, 200);
    const int port = backend_.redis->port();
    const long long gets = CommandCalls(port, "get");
    const long long ranges = CommandCalls(port, "zrange");
    ASSERT_GE(gets, 0);
    const auto start = std::chrono::steady_clock::now();
    constexpr int kDownloads = 2000;
    for (int i = 0; i < kDownloads; ++i) ASSERT_EQ(Download(client, "10")->body, "Solo:3");
    const auto took = std::chrono::steady_clock::now() - start;
    // At most one revision read per lifetime (and one at each end), and one ranking read.
    const long long lifetimes = took / RedisScoreStore::kRevisionTtl + 2;
    EXPECT_LE(CommandCalls(port, "get") - gets, lifetimes);
    EXPECT_LE(CommandCalls(port, "zrange") - ranges, 1);
    EXPECT_LT(lifetimes, kDownloads / 4) << "too slow to tell";
}

TEST_F(SqliteRestartTest, RankingAndTieOrderSurviveARestart) {
    {
        auto client = ClientFor(Serve());
        ASSERT_EQ(Upload(client, "First", "40")->status, 200);
        ASSERT_EQ(Upload(client, "Second", "40")->status, 200);
        servers_.clear();
    }
    auto client = ClientFor(Serve());
    // Reached after the restart, so placed after both earlier 40s.
    ASSERT_EQ(Upload(client, "Third", "40")->status, 200);
    ASSERT_EQ(Upload(client, "Second", "39")->status, 200);
    EXPECT_EQ(Download(client, "10")->body, "First:40|Second:40|Third:40");
}

}  // namespace
}  // namespace upend::leaderboard::testing

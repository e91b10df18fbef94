// What each store promises beyond the common behaviour: Redis shares one ranking between
// several service instances; SQLite keeps its ranking, and its tie order, across restarts.
#include <gtest/gtest.h>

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
    const auto table = ParseReply(Download(b, "10")->body);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(table.at("race" + std::to_string(n)), 796 + n);
    EXPECT_EQ(Download(a, "10")->body, Download(b, "10")->body);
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

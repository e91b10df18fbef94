// The two stores the service runs on, as type parameters for the tests that must hold for
// both: SQLite in a fresh temporary file, Redis as a freshly emptied shared redis-server.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "RedisScoreStore.h"
#include "ServerTestSupport.h"
#include "SqliteScoreStore.h"

namespace upend::leaderboard::testing {

struct SqliteBackend {
    static constexpr const char* kName = "Sqlite";
    TempDir dir;

    // Nothing can go wrong before the first store is made.
    void Prepare() {}
    std::unique_ptr<ScoreStore> MakeStore() {
        return std::make_unique<SqliteScoreStore>(dir.File("scores.db"), 4);
    }
};

struct RedisBackend {
    static constexpr const char* kName = "Redis";
    RedisServer* redis = nullptr;

    // Fails the test (with the reason) when no redis-server can be run.
    void Prepare() {
        std::string error;
        redis = RedisServer::Shared(&error);
        ASSERT_NE(redis, nullptr) << error;
        ASSERT_TRUE(redis->Flush()) << "FLUSHALL failed on the test redis-server";
    }
    std::unique_ptr<ScoreStore> MakeStore() {
        return std::make_unique<RedisScoreStore>("127.0.0.1", redis->port(), 8);
    }
};

struct BackendNames {
    template <typename T>
    static std::string GetName(int) {
        return T::kName;
    }
};

using Backends = ::testing::Types<SqliteBackend, RedisBackend>;

// A fixture holding one backend and the servers started on it.
template <typename Backend>
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override { backend_.Prepare(); }

    // Starts a server on a new store of the backend (several share the backend's data).
    LeaderboardServer& Serve(ServerConfig config = TestConfig()) {
        servers_.push_back(std::make_unique<LeaderboardServer>(config, backend_.MakeStore()));
        servers_.back()->Start();
        return *servers_.back();
    }

    static httplib::Client ClientFor(const LeaderboardServer& server) {
        httplib::Client client("127.0.0.1", server.port());
        client.set_connection_timeout(std::chrono::seconds(5));
        client.set_read_timeout(std::chrono::seconds(10));
        return client;
    }

    Backend backend_;
    std::vector<std::unique_ptr<LeaderboardServer>> servers_;
};

}  // namespace upend::leaderboard::testing

// StoreFlags: the command-line flags that choose the store (a SQLite file, one Redis server,
// or the Redis primary Sentinel names) and open it. Shared by serving and by the admin
// commands, so both reach the same store the same way.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "ScoreStore.h"

namespace CLI {
class App;
}

namespace upend::leaderboard {

struct StoreFlags {
    std::string db = "leaderboard.db";
    std::string redis;      // HOST:PORT
    std::string sentinels;  // HOST:PORT[,HOST:PORT...]
    std::string master;     // the primary's name in Sentinel
    std::string sync = "normal";
    int replicas_ack = -1;  // -1: 1 with Sentinel, 0 with --redis
    int replicas_timeout_ms = 500;

    // Adds --db, --sync, --redis, --redis-sentinel, --redis-master, --redis-replicas-ack and
    // --redis-replicas-timeout to app.
    void AddTo(CLI::App& app);

    // Opens the store; connections: the most the caller uses at once. Throws StoreError when
    // the store cannot be reached, std::invalid_argument for flags that do not fit together.
    std::unique_ptr<ScoreStore> Open(size_t connections) const;
};

}  // namespace upend::leaderboard

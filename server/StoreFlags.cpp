/*
 * Ties command-line options to the fields of StoreFlags and builds the store they describe. AddTo
 * registers the options, the caller parses the command line, and only then does Open read the
 * fields. Conflicting choices are mostly stopped during parsing, so Open just picks a branch.
 */
#include "StoreFlags.h"

#include <CLI/CLI.hpp>

#include "RedisScoreStore.h"
#include "SqliteScoreStore.h"

namespace upend::leaderboard {

// The options keep references to this object's fields, so it must stay in place until parsing is
// done.
void StoreFlags::AddTo(CLI::App& app) {
    auto* db_flag =
        app.add_option("--db", db, "SQLite file (the default store)")->capture_default_str();
    auto* redis_flag =
        app.add_option("--redis", redis, "Redis HOST:PORT shared by several instances")
            ->excludes(db_flag);
    app.add_option("--sync", sync,
                   "SQLite durability: normal (survives a kill) or full (also an OS crash)")
        ->check(CLI::IsMember({"normal", "full"}))
        ->capture_default_str();
    auto* sentinel_flag =
        app.add_option("--redis-sentinel", sentinels,
                       "Sentinels HOST:PORT[,HOST:PORT...] naming the Redis primary")
            ->excludes(db_flag)
            ->excludes(redis_flag);
    auto* master_flag = app.add_option("--redis-master", master, "The primary's name in Sentinel");
    // Needed in both directions, so either flag without the other is a parse error.
    sentinel_flag->needs(master_flag);
    master_flag->needs(sentinel_flag);
    app.add_option("--redis-replicas-ack", replicas_ack,
                   "Replicas that must have an upload before it is answered 200 (WAIT); "
                   "default 1 with --redis-sentinel, 0 with --redis")
        ->check(CLI::Range(0, 16));
    app.add_option("--redis-replicas-timeout", replicas_timeout_ms,
                   "Milliseconds an upload waits for those replicas before it gets 503")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
}

std::unique_ptr<ScoreStore> StoreFlags::Open(size_t connections) const {
    // db has a default and is never empty unless set so; the Redis flags are therefore tested
    // first, and SQLite is what remains.
    if (!redis.empty() || !sentinels.empty()) {
        RedisOptions options;
        if (!sentinels.empty()) {
            options.sentinels = RedisAddress::ParseList(sentinels, "--redis-sentinel");
            options.master_name = master;
        } else {
            options.server = RedisAddress::Parse(redis, "--redis");
        }
        // Parsing accepts only 0 to 16, so a negative value means the flag was not given. An
        // explicit 0 is kept, even with Sentinel.
        options.replicas_ack = replicas_ack >= 0 ? replicas_ack : (sentinels.empty() ? 0 : 1);
        options.replicas_timeout = std::chrono::milliseconds(replicas_timeout_ms);
        options.connections = connections;
        return std::make_unique<RedisScoreStore>(std::move(options));
    }
    return std::make_unique<SqliteScoreStore>(
        db, connections,
        sync == "full" ? SqliteScoreStore::Sync::Full : SqliteScoreStore::Sync::Normal);
}

}  // namespace upend::leaderboard

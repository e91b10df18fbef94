// RedisScoreStore: the leaderboard in a Redis server shared by several service instances.
//
// Layout, per allowed table T (the braces keep a table's keys in one cluster slot):
//   upend:{T}:rank  sorted set; member = 16 hex digits of the reach sequence + name,
//                   score = minus the game score. ZRANGE 0 n-1 lists best first, and equal
//                   scores fall back to member order, which is the reach order.
//   upend:{T}:best  hash name -> that name's current member in the sorted set
//   upend:{T}:seq   counter handing out reach sequence numbers
//   upend:{T}:rev   counter bumped on every change, read by reply caches
// An upload runs one Lua script (EVALSHA), so comparing with the old best, taking a sequence
// number and replacing the member happen atomically across all instances.
// The store owns a pool of hiredis connections, one per concurrent request at most.
// Revision() reads upend:{T}:rev at most once per kRevisionTtl per table (a download costs no
// round trip of its own); this instance's own changes are seen at once, another instance's
// within kRevisionTtl.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "ScoreStore.h"

struct redisContext;
struct redisReply;

namespace upend::leaderboard {

class RedisScoreStore : public ScoreStore {
public:
    // Connects to host:port and checks it answers; throws StoreError when it does not.
    RedisScoreStore(std::string host, int port, size_t connections);
    ~RedisScoreStore() override;

    RedisScoreStore(const RedisScoreStore&) = delete;
    RedisScoreStore& operator=(const RedisScoreStore&) = delete;

    bool Submit(std::string_view table, std::string_view name, int32_t score) override;
    std::vector<ScoreEntry> Top(std::string_view table, int limit) override;
    uint64_t Revision(std::string_view table) override;
    std::string Describe() const override;

    // How stale a revision read from Redis may be before it is read again.
    static constexpr std::chrono::milliseconds kRevisionTtl{20};

    // The Lua script run by Submit, for the documentation and the tests.
    static const char* SubmitScript();

private:
    struct ReplyDeleter {
        void operator()(redisReply* reply) const;
    };
    using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

    redisContext* Connect() const;
    // An idle pooled connection, or a new one (fresh is then set). Throws StoreError.
    redisContext* Borrow(bool& fresh);
    void Return(redisContext* context, bool healthy);
    // Closes every idle pooled connection.
    void DropIdle();
    // Runs one command on a pooled connection, once more on a new connection when a pooled
    // one turns out broken; throws StoreError on I/O or server errors.
    Reply Command(const std::vector<std::string_view>& args, bool allow_noscript = false);

    std::string host_;
    int port_;
    size_t max_connections_;
    std::string script_sha_;

    // The revision last read per table, and when; `changes` counts this instance's own
    // changes, so a read that raced one is not kept.
    struct KnownRevision {
        uint64_t value = 0;
        std::chrono::steady_clock::time_point read;
        bool known = false;
        uint64_t changes = 0;
    };
    std::shared_mutex revisions_mutex_;
    std::map<std::string, KnownRevision, std::less<>> revisions_;

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<redisContext*> idle_;
    size_t open_ = 0;
};

}  // namespace upend::leaderboard

// RedisScoreStore: the leaderboard in a Redis server shared by several service instances.
//
// Layout, per allowed table T (the braces keep a table's keys in one cluster slot):
//   upend:{T}:rank  sorted set; member = 16 hex digits of the reach sequence + name,
//                   score = minus the game score. ZRANGE 0 n-1 lists best first, and equal
//                   scores fall back to member order, which is the reach order.
//   upend:{T}:best  hash name -> that name's current member in the sorted set
//   upend:{T}:seq   counter handing out reach sequence numbers
//   upend:{T}:rev   counter bumped on every change, read by reply caches
//   upend:{T}:sync  counter bumped by an upload that changes nothing but waits for replicas
// An upload runs one Lua script (EVALSHA), so comparing with the old best, taking a sequence
// number and replacing the member happen atomically across all instances.
//
// The server is one fixed address, or the primary that Sentinel names (SentinelResolver).
// With Sentinel the store follows a fail-over: a thread of its own asks the sentinels once a
// second (so a primary moved while nothing failed is followed too), and at once, then every
// 100 ms, while the primary is in doubt (a broken connection, a READONLY reply: the server was
// demoted). No request waits on a sentinel. An upload can wait for replicas (WAIT) before it
// counts as stored.
// The store owns a pool of hiredis connections, one per concurrent request at most, and the
// thread that follows the primary.
// Revision() reads upend:{T}:rev at most once per kRevisionTtl per table (a download costs no
// round trip of its own); this instance's own changes are seen at once, another instance's
// (or a fail-over's) within kRevisionTtl.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "RedisAddress.h"
#include "ScoreStore.h"
#include "SentinelResolver.h"

struct redisContext;
struct redisReply;

namespace upend::leaderboard {

struct RedisOptions {
    RedisAddress server;                  // without sentinels: the server
    std::vector<RedisAddress> sentinels;  // set: the primary they name as master_name
    std::string master_name;
    // An upload is stored once this many replicas have it too (WAIT), within replicas_timeout.
    int replicas_ack = 0;
    std::chrono::milliseconds replicas_timeout{500};
    size_t connections = 8;
};

class RedisScoreStore : public ScoreStore {
public:
    // Connects and checks the server answers; throws StoreError when it does not.
    explicit RedisScoreStore(RedisOptions options);
    RedisScoreStore(std::string host, int port, size_t connections);
    ~RedisScoreStore() override;

    RedisScoreStore(const RedisScoreStore&) = delete;
    RedisScoreStore& operator=(const RedisScoreStore&) = delete;

    bool Submit(std::string_view table, std::string_view name, int32_t score) override;
    std::vector<ScoreEntry> Top(std::string_view table, int limit) override;
    bool Remove(std::string_view table, std::string_view name) override;
    void Check() override;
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
    using Args = std::vector<std::string_view>;
    struct Pooled {
        redisContext* context = nullptr;
        uint64_t generation = 0;  // of the primary it was opened to
    };

    redisContext* Connect(const RedisAddress& address) const;
    // The follower thread: asks the sentinels, and moves the pool to the primary they name.
    void FollowPrimary();
    // Takes the primary the sentinels name now, if any, as the current one.
    void AskSentinels();
    void MarkPrimaryInDoubt();
    // An idle pooled connection to the current primary, or a new one (fresh is then set).
    Pooled Borrow(bool& fresh);
    void Return(Pooled pooled, bool healthy);
    void DropIdle();
    // Runs commands pipelined on one connection (WAIT counts the writes of its own
    // connection), once more on a new connection when a pooled one turns out broken or the
    // server turns out demoted. Error replies are returned; I/O errors throw StoreError.
    std::vector<Reply> Run(const std::vector<Args>& commands);
    Reply Command(const Args& args);
    // Throws StoreError unless replies[1] (a WAIT's) counts enough replicas.
    void CheckReplicas(const std::vector<Reply>& replies) const;
    Args WaitCommand() const;
    // This instance changed table: its next Revision() reads rev again.
    void ForgetRevision(std::string_view table);

    RedisOptions options_;
    std::unique_ptr<SentinelResolver> resolver_;  // null without sentinels
    std::string script_sha_;
    std::string replicas_text_, timeout_text_;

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
    std::condition_variable doubt_;  // wakes the follower
    RedisAddress primary_;
    uint64_t generation_ = 1;
    bool in_doubt_ = false;
    bool stopping_ = false;
    std::vector<Pooled> idle_;
    size_t open_ = 0;
    std::thread follower_;  // with Sentinel only
};

}  // namespace upend::leaderboard

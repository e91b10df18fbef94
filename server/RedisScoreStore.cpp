/*
 * Keeps score tables in Redis, changing them through Lua scripts sent over a pool of hiredis
 * connections. Each operation goes through Run, which borrows a connection, sends its commands
 * together, reads the replies and gives the connection back, with one retry when the connection
 * was stale or the server demoted. With sentinels, a background thread follows the current
 * primary, and a generation number retires connections to an earlier one. mutex_ guards the pool,
 * the primary and the doubt flag; revisions_mutex_ guards the cached revisions, which writes
 * through this object invalidate.
 */
#include "RedisScoreStore.h"

#include <hiredis/hiredis.h>
#include <openssl/sha.h>
#include <pthread.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Metrics.h"

namespace upend::leaderboard {
namespace {

// Redis runs a script as one atomic step, so rank and best cannot be seen out of step. Scores are
// stored negated, so ascending order puts the highest first. A member is the upload's sequence
// number in 16 hex digits followed by the name: on equal scores Redis sorts by member, so the
// earlier upload ranks higher. For example, the tenth change, Ann with 500, is stored as fifteen
// zeros, "a" and "Ann" at -500. Repeating one's own best score changes nothing and keeps the
// earlier place.
constexpr const char* kSubmitScript = R"lua(
local rank, best, seq, rev, sync = KEYS[1], KEYS[2], KEYS[3], KEYS[4], KEYS[5]
local name, score, waits = ARGV[1], tonumber(ARGV[2]), ARGV[3] == '1'
local member = redis.call('HGET', best, name)
if member then
  local old = redis.call('ZSCORE', rank, member)
  if old and score <= -tonumber(old) then
    -- Nothing to store. A write of its own all the same when the upload waits for replicas:
    -- WAIT then also covers the better score it was measured against (another instance's,
    -- maybe not on a replica yet).
    if waits then redis.call('INCR', sync) end
    return 0
  end
  redis.call('ZREM', rank, member)
end
member = string.format('%016x', redis.call('INCR', seq)) .. name
redis.call('ZADD', rank, -score, member)
redis.call('HSET', best, name, member)
redis.call('INCR', rev)
return 1
)lua";

// The member has to be looked up in best first, because it starts with a sequence number the
// caller does not know. A missing name returns 0 and leaves rev alone, so cached revisions stay
// valid.
constexpr const char* kRemoveScript = R"lua(
local rank, best, rev = KEYS[1], KEYS[2], KEYS[3]
local member = redis.call('HGET', best, ARGV[1])
if not member then return 0 end
redis.call('ZREM', rank, member)
redis.call('HDEL', best, ARGV[1])
redis.call('INCR', rev)
return 1
)lua";

// Must match the %016x in the submit script: Top cuts this many characters off each member to get
// the name.
constexpr size_t kSeqDigits = 16;
// How often the sentinels are asked while nothing fails: a primary moved without breaking
// our connections (a manual fail-over) is followed within this.
constexpr auto kPrimaryRefresh = std::chrono::seconds(1);
// How often they are asked while the primary is in doubt: a switch is seen this soon after
// the sentinels make it.
constexpr auto kInDoubtRetry = std::chrono::milliseconds(100);
constexpr timeval kConnectTimeout{2, 0};
constexpr auto kCommandTimeout = std::chrono::seconds(2);

// The braces are a Redis hash tag: in a cluster only the text inside them picks the slot, so all
// keys of one table lie together, as a script needs. Table "T" gives "upend:{T}:rank".
std::string Key(std::string_view table, const char* suffix) {
    std::string key = "upend:{";
    key.append(table);
    key.append("}:");
    key.append(suffix);
    return key;
}

// EVALSHA names a script by the SHA-1 of its exact text in lower-case hex. The three-byte buffer
// holds two digits and the terminating zero.
std::string Sha1Hex(std::string_view text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    char byte[3];
    for (unsigned char d : digest) {
        std::snprintf(byte, sizeof byte, "%02x", d);
        hex += byte;
    }
    return hex;
}

// Scripts and WAIT answer with integers, while GET returns the counter as a string. Nil counts as
// 0, which makes the revision of a table without a rev key 0.
int64_t IntegerOf(const redisReply* reply) {
    if (reply->type == REDIS_REPLY_INTEGER) return reply->integer;
    if (reply->type == REDIS_REPLY_NIL) return 0;
    if (reply->type == REDIS_REPLY_STRING) {
        int64_t value = 0;
        std::from_chars(reply->str, reply->str + reply->len, value);
        return value;
    }
    throw StoreError("redis: unexpected reply type");
}

// Redis errors start with a code word, such as NOSCRIPT, so only the beginning is compared; a
// shorter text simply does not match.
bool IsError(const redisReply* reply, std::string_view prefix) {
    return reply->type == REDIS_REPLY_ERROR &&
           std::string_view(reply->str, reply->len).substr(0, prefix.size()) == prefix;
}

void ThrowIfError(const redisReply* reply) {
    if (reply->type == REDIS_REPLY_ERROR) {
        throw StoreError("redis: " + std::string(reply->str, reply->len));
    }
}

// Splits into whole seconds and the remaining microseconds: 2500 ms becomes 2 s and 500000 us.
timeval Timeval(std::chrono::milliseconds duration) {
    return timeval{static_cast<time_t>(duration.count() / 1000),
                   static_cast<suseconds_t>(duration.count() % 1000 * 1000)};
}

}  // namespace

void RedisScoreStore::ReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }

const char* RedisScoreStore::SubmitScript() { return kSubmitScript; }

RedisScoreStore::RedisScoreStore(std::string host, int port, size_t connections)
    : RedisScoreStore(
          RedisOptions{RedisAddress{std::move(host), port}, {}, {}, 0, {}, connections}) {}

RedisScoreStore::RedisScoreStore(RedisOptions options)
    : options_(std::move(options)),
      script_sha_(Sha1Hex(kSubmitScript)),
      replicas_text_(std::to_string(options_.replicas_ack)),
      timeout_text_(std::to_string(options_.replicas_timeout.count())) {
    // With a limit of 0 and nothing idle, Borrow would wait forever.
    if (options_.connections == 0) options_.connections = 1;
    if (options_.sentinels.empty()) {
        primary_ = options_.server;
    } else {
        resolver_ = std::make_unique<SentinelResolver>(options_.sentinels, options_.master_name);
        primary_ = resolver_->Primary();
    }
    // Makes a wrong address fail here, not at the first request. The follower starts only after
    // this has passed: an exception leaving the constructor with a joinable thread member would
    // end the process.
    Reply pong = Command({"PING"});
    if (pong->type != REDIS_REPLY_STATUS) {
        throw StoreError("redis at " + primary_.ToString() + " did not answer PING");
    }
    if (resolver_) follower_ = std::thread([this] { FollowPrimary(); });
}

RedisScoreStore::~RedisScoreStore() {
    if (follower_.joinable()) {
        {
            // Set under the mutex so that the follower cannot miss it between testing its
            // condition and going to sleep. The join comes before the pool is freed because
            // AskSentinels works on idle_ too.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        doubt_.notify_one();
        follower_.join();
    }
    for (const Pooled& pooled : idle_) redisFree(pooled.context);
}

redisContext* RedisScoreStore::Connect(const RedisAddress& address) const {
    redisContext* context =
        redisConnectWithTimeout(address.host.c_str(), address.port, kConnectTimeout);
    if (context == nullptr || context->err) {
        // The text is copied first because redisFree releases the context that holds it; redisFree
        // accepts null.
        std::string message = context ? context->errstr : "out of memory";
        redisFree(context);
        throw StoreError("redis: cannot connect to " + address.ToString() + ": " + message);
    }
    // A WAIT holds its reply back for up to the replicas' time-out.
    redisSetTimeout(context, Timeval(kCommandTimeout + options_.replicas_timeout));
    return context;
}

void RedisScoreStore::MarkPrimaryInDoubt() {
    // Without sentinels there is no follower to wake, and the primary stays the configured one.
    if (!resolver_) return;
    {
        std::lock_guard lock(mutex_);
        in_doubt_ = true;
    }
    doubt_.notify_one();
}

void RedisScoreStore::FollowPrimary() {
    pthread_setname_np(pthread_self(), "lb-sentinel");
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const auto pause = in_doubt_ ? kInDoubtRetry : kPrimaryRefresh;
        // Remembered so that a doubt already there does not end the wait at once: the loop then
        // pauses the full 100 ms between questions instead of spinning.
        const bool was_in_doubt = in_doubt_;
        // Woken early only when the primary falls into doubt.
        doubt_.wait_for(lock, pause, [&] { return stopping_ || (in_doubt_ && !was_in_doubt); });
        if (stopping_) return;
        // Asking goes over the network, so the lock is released meanwhile and borrowers can carry
        // on.
        lock.unlock();
        AskSentinels();
        lock.lock();
    }
}

void RedisScoreStore::AskSentinels() {
    std::optional<RedisAddress> found;
    try {
        found = resolver_->Primary();
    } catch (const StoreError&) {
        // No sentinel names a primary that answers: keep the one we have (requests to it
        // fail if it is down, and get 503) and ask again soon if it is in doubt.
        return;
    }
    // Filled under the lock but closed after it, so that closing sockets does not hold up other
    // threads.
    std::vector<Pooled> dropped;
    {
        std::lock_guard lock(mutex_);
        in_doubt_ = false;
        if (*found != primary_) {
            primary_ = *found;
            ++generation_;  // connections to the old primary are closed as they come back
            dropped.swap(idle_);
            // open_ counts idle, lent and still connecting ones. Lent connections stay counted
            // until Return sees their old generation.
            open_ -= dropped.size();
            Metrics::Global().PrimaryChanged();
        }
    }
    for (const Pooled& pooled : dropped) redisFree(pooled.context);
    returned_.notify_all();
}

RedisScoreStore::Pooled RedisScoreStore::Borrow(bool& fresh) {
    fresh = false;
    RedisAddress address;
    Pooled pooled;
    {
        std::unique_lock lock(mutex_);
        // There is no time limit here: a borrower waits until a connection comes back or a slot
        // becomes free.
        returned_.wait(lock, [&] { return !idle_.empty() || open_ < options_.connections; });
        if (!idle_.empty()) {
            pooled = idle_.back();
            idle_.pop_back();
            return pooled;
        }
        // The slot is taken before connecting, which happens outside the lock, so parallel
        // borrowers cannot exceed the limit. Address and generation are read together: if the
        // primary changes while this connects, Return finds the generation outdated and closes the
        // connection.
        ++open_;
        address = primary_;
        pooled.generation = generation_;
    }
    fresh = true;
    try {
        pooled.context = Connect(address);
        return pooled;
    } catch (...) {
        // Gives back the slot counted above; otherwise each failed connect would shrink the pool
        // for good.
        Return(pooled, false);
        MarkPrimaryInDoubt();
        throw;
    }
}

void RedisScoreStore::DropIdle() {
    std::vector<Pooled> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(idle_);
        open_ -= dropped.size();
    }
    for (const Pooled& pooled : dropped) redisFree(pooled.context);
    // Several slots may have become free at once, so all waiting borrowers are woken, not just
    // one.
    returned_.notify_all();
}

void RedisScoreStore::Return(Pooled pooled, bool healthy) {
    {
        std::lock_guard lock(mutex_);
        if (healthy && pooled.generation == generation_) {
            idle_.push_back(pooled);
        } else {
            // Broken, or to a primary no longer current: the next borrower connects afresh.
            redisFree(pooled.context);
            --open_;
        }
    }
    returned_.notify_one();
}

// Sends all commands before reading the first reply, so they share a round trip, and replies[i]
// answers commands[i]. Error replies other than READONLY are returned as they are, for the caller
// to check. The texts the arguments point to must live until this returns, since a retry reads
// them again.
std::vector<RedisScoreStore::Reply> RedisScoreStore::Run(const std::vector<Args>& commands) {
    for (int attempt = 0;; ++attempt) {
        bool fresh = false;
        Pooled pooled = Borrow(fresh);
        for (const Args& args : commands) {
            std::vector<const char*> argv;
            std::vector<size_t> lengths;
            for (std::string_view arg : args) {
                argv.push_back(arg.data());
                lengths.push_back(arg.size());
            }
            redisAppendCommandArgv(pooled.context, static_cast<int>(argv.size()), argv.data(),
                                   lengths.data());
        }
        std::vector<Reply> replies;
        bool broken = false, demoted = false;
        for (size_t i = 0; i < commands.size() && !broken; ++i) {
            void* reply = nullptr;
            // After a failed read the connection cannot be used again, so the remaining replies
            // are not waited for.
            broken = redisGetReply(pooled.context, &reply) != REDIS_OK || reply == nullptr;
            if (!broken) replies.emplace_back(static_cast<redisReply*>(reply));
            if (!broken) demoted = demoted || IsError(replies.back().get(), "READONLY");
        }
        if (!broken && !demoted) {
            Return(pooled, true);
            return replies;
        }
        // Copied before Return frees the context.
        const std::string message = broken ? std::string(pooled.context->errstr)
                                           : std::string("the server is a read-only replica");
        Return(pooled, false);
        // A pooled connection Redis has closed (its idle timeout, a restart, a fail-over), or
        // a primary since demoted: the other idle ones most likely went the same way. Drop
        // them all and try once more on a new connection (with Sentinel, to the primary it
        // names now). Every command may run twice: an upload keeps the best score only.
        MarkPrimaryInDoubt();
        DropIdle();
        // A new connection that broke is not tried again, since it cannot have gone stale in the
        // pool; a demoted server is worth a second try even then. The second attempt is the last
        // in either case.
        if (attempt == 0 && (!fresh || demoted)) continue;
        throw StoreError("redis: " + message);
    }
}

RedisScoreStore::Reply RedisScoreStore::Command(const Args& args) {
    std::vector<Reply> replies = Run({args});
    ThrowIfError(replies[0].get());
    return std::move(replies[0]);
}

RedisScoreStore::Args RedisScoreStore::WaitCommand() const {
    return {"WAIT", replicas_text_, timeout_text_};
}

// replies[1] exists because WAIT is added under the same condition. With two replicas wanted and
// one confirming, this throws although the write stays on the primary.
void RedisScoreStore::CheckReplicas(const std::vector<Reply>& replies) const {
    if (options_.replicas_ack <= 0) return;
    ThrowIfError(replies[1].get());
    const int64_t confirmed = IntegerOf(replies[1].get());
    if (confirmed < options_.replicas_ack) {
        throw StoreError("redis: " + std::to_string(confirmed) + " of " + replicas_text_ +
                         " replicas confirmed the write within " + timeout_text_ + " ms");
    }
}

bool RedisScoreStore::Submit(std::string_view table, std::string_view name, int32_t score) {
    const std::string rank = Key(table, "rank"), best = Key(table, "best"), seq = Key(table, "seq"),
                      rev = Key(table, "rev"), sync = Key(table, "sync");
    const std::string score_text = std::to_string(score);
    const char* waits = options_.replicas_ack > 0 ? "1" : "0";
    std::vector<Args> commands = {
        {"EVALSHA", script_sha_, "5", rank, best, seq, rev, sync, name, score_text, waits}};
    // WAIT covers the writes made on its own connection, so it has to travel in the same Run as
    // the script.
    if (options_.replicas_ack > 0) commands.push_back(WaitCommand());
    std::vector<Reply> replies = Run(commands);
    if (IsError(replies[0].get(), "NOSCRIPT")) {
        // The server has not seen the script yet (first use, restart, SCRIPT FLUSH).
        commands[0] = {"EVAL", kSubmitScript, "5",  rank,       best, seq,
                       rev,    sync,          name, score_text, waits};
        // The first WAIT had no write to cover, so the whole list is sent again. EVAL also leaves
        // the script cached on the server, so later uploads succeed with EVALSHA.
        replies = Run(commands);
    }
    ThrowIfError(replies[0].get());
    const bool changed = IntegerOf(replies[0].get()) == 1;
    // Changed on the primary even when too few replicas confirm it: the next read sees it.
    if (changed) ForgetRevision(table);
    CheckReplicas(replies);
    return changed;
}

bool RedisScoreStore::Remove(std::string_view table, std::string_view name) {
    const std::string rank = Key(table, "rank"), best = Key(table, "best"), rev = Key(table, "rev");
    // EVAL carries the whole script, so no NOSCRIPT case arises here.
    std::vector<Args> commands = {{"EVAL", kRemoveScript, "3", rank, best, rev, name}};
    if (options_.replicas_ack > 0) commands.push_back(WaitCommand());
    std::vector<Reply> replies = Run(commands);
    ThrowIfError(replies[0].get());
    const bool removed = IntegerOf(replies[0].get()) == 1;
    if (removed) ForgetRevision(table);
    CheckReplicas(replies);
    return removed;
}

// Raising changes, besides clearing known, tells a Revision call whose GET is under way that its
// value may be older than this write.
void RedisScoreStore::ForgetRevision(std::string_view table) {
    std::unique_lock lock(revisions_mutex_);
    KnownRevision& known = revisions_[std::string(table)];
    known.known = false;
    ++known.changes;
}

void RedisScoreStore::Check() { Command({"PING"}); }

std::vector<ScoreEntry> RedisScoreStore::Top(std::string_view table, int limit) {
    // ZRANGE includes its stop index: a limit of 10 asks for 0 to 9.
    const std::string stop = std::to_string(limit - 1);
    Reply reply = Command({"ZRANGE", Key(table, "rank"), "0", stop, "WITHSCORES"});
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements % 2 != 0) {
        throw StoreError("redis: unexpected ZRANGE reply");
    }
    std::vector<ScoreEntry> entries;
    entries.reserve(reply->elements / 2);
    for (size_t i = 0; i + 1 < reply->elements; i += 2) {
        const redisReply* member = reply->element[i];
        const redisReply* score = reply->element[i + 1];
        if (member->type != REDIS_REPLY_STRING || score->type != REDIS_REPLY_STRING ||
            member->len < kSeqDigits) {
            throw StoreError("redis: unexpected member in " + Key(table, "rank"));
        }
        // strtod needs a terminated string, hence the copy. The stored score is negated back, so
        // "-500" becomes 500.
        const double value = std::strtod(std::string(score->str, score->len).c_str(), nullptr);
        entries.push_back({std::string(member->str + kSeqDigits, member->len - kSeqDigits),
                           static_cast<int32_t>(std::llround(-value))});
    }
    return entries;
}

uint64_t RedisScoreStore::Revision(std::string_view table) {
    // Taken before the GET, so a cached value's age includes the time spent reading it.
    const auto now = std::chrono::steady_clock::now();
    uint64_t changes = 0;
    {
        // Shared: every download passes here, and most only read.
        std::shared_lock lock(revisions_mutex_);
        const auto it = revisions_.find(table);
        if (it != revisions_.end()) {
            if (it->second.known && now - it->second.read < kRevisionTtl) return it->second.value;
            changes = it->second.changes;
        }
    }
    Reply reply = Command({"GET", Key(table, "rev")});
    const auto value = static_cast<uint64_t>(IntegerOf(reply.get()));
    std::unique_lock lock(revisions_mutex_);
    KnownRevision& known = revisions_[std::string(table)];
    // Kept only if no write came between: if changes was 3 before the GET and a Submit made it 4,
    // the value is returned but not cached, and the next call asks Redis again.
    if (known.changes == changes) known = {value, now, true, changes};
    return value;
}

// primary_ is read without the lock only when there is no resolver, and then nothing changes it
// after construction.
std::string RedisScoreStore::Describe() const {
    std::string text =
        resolver_ ? "redis " + resolver_->Describe() : "redis " + primary_.ToString();
    if (options_.replicas_ack > 0) {
        text += ", uploads wait for " + replicas_text_ + " replica(s) (" + timeout_text_ + " ms)";
    }
    return text;
}

}  // namespace upend::leaderboard

#include "RedisScoreStore.h"

#include <hiredis/hiredis.h>
#include <openssl/sha.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace upend::leaderboard {
namespace {

constexpr const char* kSubmitScript = R"lua(
local rank, best, seq, rev = KEYS[1], KEYS[2], KEYS[3], KEYS[4]
local name, score = ARGV[1], tonumber(ARGV[2])
local member = redis.call('HGET', best, name)
if member then
  local old = redis.call('ZSCORE', rank, member)
  if old and score <= -tonumber(old) then return 0 end
  redis.call('ZREM', rank, member)
end
member = string.format('%016x', redis.call('INCR', seq)) .. name
redis.call('ZADD', rank, -score, member)
redis.call('HSET', best, name, member)
redis.call('INCR', rev)
return 1
)lua";

constexpr size_t kSeqDigits = 16;
constexpr timeval kConnectTimeout{2, 0};
constexpr timeval kCommandTimeout{2, 0};

std::string Key(std::string_view table, const char* suffix) {
    std::string key = "upend:{";
    key.append(table);
    key.append("}:");
    key.append(suffix);
    return key;
}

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

}  // namespace

void RedisScoreStore::ReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }

const char* RedisScoreStore::SubmitScript() { return kSubmitScript; }

RedisScoreStore::RedisScoreStore(std::string host, int port, size_t connections)
    : host_(std::move(host)),
      port_(port),
      max_connections_(connections == 0 ? 1 : connections),
      script_sha_(Sha1Hex(kSubmitScript)) {
    Reply pong = Command({"PING"});
    if (pong->type != REDIS_REPLY_STATUS) {
        throw StoreError("redis at " + host_ + ":" + std::to_string(port_) +
                         " did not answer PING");
    }
}

RedisScoreStore::~RedisScoreStore() {
    for (redisContext* context : idle_) redisFree(context);
}

redisContext* RedisScoreStore::Connect() const {
    redisContext* context = redisConnectWithTimeout(host_.c_str(), port_, kConnectTimeout);
    if (context == nullptr || context->err) {
        std::string message = context ? context->errstr : "out of memory";
        redisFree(context);
        throw StoreError("redis: cannot connect to " + host_ + ":" + std::to_string(port_) + ": " +
                         message);
    }
    redisSetTimeout(context, kCommandTimeout);
    return context;
}

redisContext* RedisScoreStore::Borrow(bool& fresh) {
    fresh = false;
    {
        std::unique_lock lock(mutex_);
        returned_.wait(lock, [&] { return !idle_.empty() || open_ < max_connections_; });
        if (!idle_.empty()) {
            redisContext* context = idle_.back();
            idle_.pop_back();
            return context;
        }
        ++open_;
    }
    fresh = true;
    try {
        return Connect();
    } catch (...) {
        Return(nullptr, false);
        throw;
    }
}

void RedisScoreStore::DropIdle() {
    std::vector<redisContext*> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(idle_);
        open_ -= dropped.size();
    }
    for (redisContext* context : dropped) redisFree(context);
    returned_.notify_all();
}

void RedisScoreStore::Return(redisContext* context, bool healthy) {
    {
        std::lock_guard lock(mutex_);
        if (healthy) {
            idle_.push_back(context);
        } else {
            // A broken connection is dropped; the next borrower connects afresh.
            redisFree(context);
            --open_;
        }
    }
    returned_.notify_one();
}

RedisScoreStore::Reply RedisScoreStore::Command(const std::vector<std::string_view>& args,
                                                bool allow_noscript) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (std::string_view arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    const auto send = [&](redisContext* context) {
        return Reply(static_cast<redisReply*>(
            redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data())));
    };
    bool fresh = false;
    redisContext* context = Borrow(fresh);
    Reply reply = send(context);
    if (!reply && !fresh) {
        // A pooled connection Redis has closed (its idle timeout, a restart, a fail-over).
        // The other idle ones most likely went with it: drop them all and try once more on a
        // new connection. Every command may run twice: an upload keeps the best score only.
        Return(context, false);
        DropIdle();
        context = Borrow(fresh);
        reply = send(context);
    }
    if (!reply) {
        std::string message = context->errstr;
        Return(context, false);
        throw StoreError("redis: " + message);
    }
    Return(context, true);
    if (reply->type == REDIS_REPLY_ERROR) {
        std::string message(reply->str, reply->len);
        if (allow_noscript && message.rfind("NOSCRIPT", 0) == 0) return reply;
        throw StoreError("redis: " + message);
    }
    return reply;
}

bool RedisScoreStore::Submit(std::string_view table, std::string_view name, int32_t score) {
    const std::string rank = Key(table, "rank"), best = Key(table, "best"), seq = Key(table, "seq"),
                      rev = Key(table, "rev");
    const std::string score_text = std::to_string(score);
    Reply reply = Command({"EVALSHA", script_sha_, "4", rank, best, seq, rev, name, score_text},
                          /*allow_noscript=*/true);
    if (reply->type == REDIS_REPLY_ERROR) {
        // The server has not seen the script yet (first use, restart, SCRIPT FLUSH).
        reply = Command({"EVAL", kSubmitScript, "4", rank, best, seq, rev, name, score_text});
    }
    const bool changed = IntegerOf(reply.get()) == 1;
    if (changed) {
        std::unique_lock lock(revisions_mutex_);
        KnownRevision& known = revisions_[std::string(table)];
        known.known = false;
        ++known.changes;
    }
    return changed;
}

std::vector<ScoreEntry> RedisScoreStore::Top(std::string_view table, int limit) {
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
        const double value = std::strtod(std::string(score->str, score->len).c_str(), nullptr);
        entries.push_back({std::string(member->str + kSeqDigits, member->len - kSeqDigits),
                           static_cast<int32_t>(std::llround(-value))});
    }
    return entries;
}

uint64_t RedisScoreStore::Revision(std::string_view table) {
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
    if (known.changes == changes) known = {value, now, true, changes};
    return value;
}

std::string RedisScoreStore::Describe() const {
    return "redis " + host_ + ":" + std::to_string(port_);
}

}  // namespace upend::leaderboard

/*
 * Finds the current Redis primary by asking the sentinels in order and taking the first address
 * whose server itself reports the master role. Primary() drives this: Ask() gets an address from
 * one sentinel, then IsPrimary() queries that address. Each query uses a connection of its own,
 * closed before the result is used. A failed step returns an empty or false result with the reason
 * in why, and Primary() throws only when the whole list has failed.
 */
#include "SentinelResolver.h"

#include <hiredis/hiredis.h>

#include <memory>

#include "ScoreStore.h"

namespace upend::leaderboard {
namespace {

// Short: a sentinel or candidate that does not answer at once is passed over; the request
// waiting on this gets its 503 soon rather than late.
constexpr timeval kTimeout{0, 500'000};

struct ContextDeleter {
    void operator()(redisContext* context) const { redisFree(context); }
};
struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Context = std::unique_ptr<redisContext, ContextDeleter>;
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

// One command on a new connection; null with why set when it got no reply.
Reply Ask(const RedisAddress& address, const std::vector<std::string>& args, std::string& why) {
    Context context(redisConnectWithTimeout(address.host.c_str(), address.port, kTimeout));
    if (!context || context->err) {
        why = context ? context->errstr : "out of memory";
        return nullptr;
    }
    // The connect timeout does not cover the command, so replies need their own limit; one query
    // can thus take about 500 ms to connect and as long again to answer.
    redisSetTimeout(context.get(), kTimeout);
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& arg : args) {
        // Explicit lengths send each argument whole, so a space in the primary's name cannot split
        // it in two.
        argv.push_back(arg.c_str());
        lengths.push_back(arg.size());
    }
    Reply reply(static_cast<redisReply*>(redisCommandArgv(
        context.get(), static_cast<int>(argv.size()), argv.data(), lengths.data())));
    // The text is copied into why because the context that owns it is freed on return.
    if (!reply) why = context->errstr;
    return reply;
}

std::string Text(const redisReply* reply) {
    return reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS ||
                   reply->type == REDIS_REPLY_ERROR
               ? std::string(reply->str, reply->len)
               : std::string();
}

}  // namespace

SentinelResolver::SentinelResolver(std::vector<RedisAddress> sentinels, std::string master_name)
    : sentinels_(std::move(sentinels)), master_name_(std::move(master_name)) {}

std::optional<RedisAddress> SentinelResolver::Ask(const RedisAddress& sentinel,
                                                  std::string& why) const {
    // The qualification is needed: inside the class, plain Ask would find the member and hide the
    // free function.
    Reply reply =
        leaderboard::Ask(sentinel, {"SENTINEL", "get-master-addr-by-name", master_name_}, why);
    if (!reply) return std::nullopt;
    if (reply->type == REDIS_REPLY_ERROR) {
        why = Text(reply.get());
        return std::nullopt;
    }
    // The order matters: elements are looked at only after the reply is known to be an array of
    // two.
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2 ||
        reply->element[0]->type != REDIS_REPLY_STRING ||
        reply->element[1]->type != REDIS_REPLY_STRING) {
        why = reply->type == REDIS_REPLY_NIL ? "does not know a primary named " + master_name_
                                             : "gave no address";
        return std::nullopt;
    }
    const std::string text = Text(reply->element[0]) + ":" + Text(reply->element[1]);
    try {
        return RedisAddress::Parse(text, "a sentinel's answer");
    } catch (const std::invalid_argument& error) {
        // An address that does not parse counts as this sentinel's failure, so Primary() goes on
        // to the next one.
        why = error.what();
        return std::nullopt;
    }
}

// During a fail-over a sentinel can still name the old primary, so the server is asked too. ROLE
// puts the role name first; "slave" yields "is a slave, not a primary".
bool SentinelResolver::IsPrimary(const RedisAddress& address, std::string& why) {
    Reply reply = leaderboard::Ask(address, {"ROLE"}, why);
    if (!reply) return false;
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements == 0) {
        why = "gave no ROLE";
        return false;
    }
    const std::string role = Text(reply->element[0]);
    if (role == "master") return true;
    why = "is a " + (role.empty() ? std::string("server of no known role") : role) +
          ", not a primary";
    return false;
}

RedisAddress SentinelResolver::Primary() const {
    std::string failures;
    for (const RedisAddress& sentinel : sentinels_) {
        std::string why;
        const auto primary = Ask(sentinel, why);
        if (primary && IsPrimary(*primary, why)) return *primary;
        // The named address is included when there was one, which tells a sentinel that gave no
        // usable answer from one that named an unsuitable server.
        failures += "; sentinel " + sentinel.ToString() + ": " +
                    (primary ? primary->ToString() + " " : std::string()) + why;
    }
    throw StoreError("redis: no sentinel named a reachable primary '" + master_name_ + "'" +
                     failures);
}

std::string SentinelResolver::Describe() const {
    std::string list;
    for (const RedisAddress& sentinel : sentinels_) {
        list += (list.empty() ? "" : ",") + sentinel.ToString();
    }
    return "sentinel " + list + " primary '" + master_name_ + "'";
}

}  // namespace upend::leaderboard

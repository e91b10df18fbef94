/*
 * Runs real redis-server and redis-sentinel programs as child processes and queries them with
 * one-shot hiredis connections. Constructors only pick ports and write configuration, so processes
 * can name each other's ports before anything runs; the Start methods launch the children and poll
 * until they answer. SentinelSet puts these together, bringing up the primary, the replica and
 * then the sentinels, and holding back success until the sentinels' own replies show the whole
 * topology.
 */
#include "RedisProcesses.h"

#include <hiredis/hiredis.h>
#include <signal.h>

#include <fstream>
#include <thread>

namespace upend::leaderboard::testing {
namespace {

using namespace std::chrono_literals;

std::string TextOf(const redisReply* reply) {
    switch (reply->type) {
        case REDIS_REPLY_INTEGER:
            return std::to_string(reply->integer);
        case REDIS_REPLY_ARRAY: {
            std::string text;
            for (size_t i = 0; i < reply->elements; ++i) {
                text += (i ? " " : "") + TextOf(reply->element[i]);
            }
            return text;
        }
        case REDIS_REPLY_NIL:
            return "";
        default:
            return std::string(reply->str, reply->len);
    }
}

}  // namespace

std::optional<std::string> RedisAsk(int port, const std::vector<std::string>& args) {
    redisContext* context = redisConnectWithTimeout("127.0.0.1", port, timeval{1, 0});
    // A failed connect usually still returns a context, with err set, which has to be freed;
    // redisFree accepts null as well.
    if (!context || context->err) {
        redisFree(context);
        return std::nullopt;
    }
    // Bounds the wait on a server stopped by SIGSTOP: the kernel still accepts the connection, but
    // no reply comes.
    redisSetTimeout(context, timeval{2, 0});
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& arg : args) {
        // The pointers borrow from args, which outlives the call; explicit lengths keep an
        // argument with spaces in one piece.
        argv.push_back(arg.c_str());
        lengths.push_back(arg.size());
    }
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    std::optional<std::string> text;
    // A nil reply gives an empty string, distinct from the nullopt of a timeout, a lost connection
    // or an error reply.
    if (reply && reply->type != REDIS_REPLY_ERROR) text = TextOf(reply);
    freeReplyObject(reply);
    redisFree(context);
    return text;
}

bool WaitFor(const std::function<bool()>& check, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (check()) return true;
        std::this_thread::sleep_for(20ms);
    }
    // One last look, since the condition may have come true during the final sleep; it also means
    // check runs at least once with a zero timeout. The time check itself takes is not cut short.
    return check();
}

RedisProcess::RedisProcess(const std::string& dir, int replica_of)
    : dir_(dir), port_(FreePort()), replica_of_(replica_of) {}

bool RedisProcess::Start() {
    std::vector<std::string> argv{"/usr/bin/redis-server", "--port", std::to_string(port_),
                                  "--bind", "127.0.0.1", "--dir", dir_, "--save", "",
                                  "--appendonly", "no",
                                  // A new replica is synced at once, not 5 s later.
                                  "--repl-diskless-sync-delay", "0"};
    if (replica_of_ != 0) {
        argv.insert(argv.end(), {"--replicaof", "127.0.0.1", std::to_string(replica_of_)});
    }
    // The new child is built before the assignment releases the old one, so a running server must
    // go through Kill first, or both would want the same port.
    process_ = std::make_unique<ChildProcess>(argv, /*quiet_stderr=*/true);
    return WaitFor([&] { return RedisAsk(port_, {"PING"}).has_value(); }, 5s);
}

bool RedisProcess::StartAsReplicaOf(int primary_port) {
    // Remembered, so a later plain Start keeps the replica role.
    replica_of_ = primary_port;
    return Start();
}

void RedisProcess::Signal(int signal) {
    if (process_) process_->Kill(signal);
}

void RedisProcess::Kill(int signal) {
    if (!process_) return;
    process_->Kill(signal);
    // Waiting for the exit before dropping the handle lets Start reuse the port at once. The
    // signal must therefore be one that ends the process.
    process_->Wait();
    process_.reset();
}

SentinelProcess::SentinelProcess(const std::string& dir, int primary_port,
                                 const std::string& master_name)
    : port_(FreePort()) {
    // Sentinel rewrites its configuration file, so each has one of its own.
    config_ = dir + "/sentinel-" + std::to_string(port_) + ".conf";
    std::ofstream out(config_);
    // The trailing 2 is the quorum: two sentinels must agree that the primary is down.
    out << "port " << port_ << "\nbind 127.0.0.1\ndir " << dir << "\n"
        << "sentinel monitor " << master_name << " 127.0.0.1 " << primary_port << " 2\n"
        << "sentinel down-after-milliseconds " << master_name << " 1000\n"
        << "sentinel failover-timeout " << master_name << " 3000\n"
        << "sentinel parallel-syncs " << master_name << " 1\n";
}

bool SentinelProcess::Start() {
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/redis-sentinel", config_}, /*quiet_stderr=*/true);
    return WaitFor([&] { return RedisAsk(port_, {"PING"}).has_value(); }, 5s);
}

// primary_ is declared before replica_, so its port is already chosen when replica_ asks for it;
// swapping the members would break this.
SentinelSet::SentinelSet(const std::string& dir) : primary_(dir), replica_(dir, primary_.port()) {
    for (int i = 0; i < 3; ++i) {
        sentinels_.push_back(std::make_unique<SentinelProcess>(dir, primary_.port(), kMasterName));
    }
}

bool SentinelSet::Start(std::string& why) {
    if (!primary_.Start() || !replica_.Start()) {
        why = "redis-server did not start";
        return false;
    }
    for (auto& sentinel : sentinels_) {
        if (!sentinel->Start()) {
            why = "redis-sentinel did not start (install the redis-sentinel package)";
            return false;
        }
    }
    // Sentinels find each other through the primary every second or two, and its replicas in its
    // replication report, which they ask for every 10 s: a replica that joined after the first
    // report waits for the next, later still on a loaded machine.
    const bool ready = WaitFor(
        [&] {
            for (auto& sentinel : sentinels_) {
                const auto replicas =
                    RedisAsk(sentinel->port(), {"SENTINEL", "replicas", kMasterName});
                const auto others =
                    RedisAsk(sentinel->port(), {"SENTINEL", "sentinels", kMasterName});
                // An s_down flag means this sentinel currently finds the replica unreachable, so
                // being listed is not enough.
                if (!replicas || replicas->find("s_down") != std::string::npos ||
                    replicas->find(std::to_string(replica_.port())) == std::string::npos) {
                    return false;
                }
                if (!others) return false;
                int known = 0;
                for (auto& other : sentinels_) {
                    if (other != sentinel &&
                        others->find(std::to_string(other->port())) != std::string::npos) {
                        ++known;
                    }
                }
                // With three sentinels each must list both others; one that has met a single peer
                // counts 1 and the whole check is retried.
                if (known < 2) return false;
            }
            // The replica's own view comes last: its link is up only when it is connected to the
            // primary and synchronised.
            const auto link = RedisAsk(replica_.port(), {"INFO", "replication"});
            return link && link->find("master_link_status:up") != std::string::npos;
        },
        60s);
    if (!ready) why = "the sentinels did not find the replica and each other within 60 s";
    return ready;
}

int SentinelSet::PrimaryPort() const {
    const auto answer =
        RedisAsk(sentinels_[0]->port(), {"SENTINEL", "get-master-addr-by-name", kMasterName});
    if (!answer) return 0;
    const size_t space = answer->find(' ');
    return space == std::string::npos ? 0 : std::stoi(answer->substr(space + 1));
}

std::string SentinelSet::SentinelList() const {
    std::string list;
    for (const auto& sentinel : sentinels_) {
        list += (list.empty() ? "" : ",") + std::string("127.0.0.1:") +
                std::to_string(sentinel->port());
    }
    return list;
}

}  // namespace upend::leaderboard::testing

// Redis processes of a test's own: a redis-server (primary or replica) and redis-sentinel, on
// free loopback ports with their files in a temporary directory, each killed when destroyed;
// and one-command helpers that talk to them with hiredis.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServerTestSupport.h"

namespace upend::leaderboard::testing {

// The reply to one command on a new connection to 127.0.0.1:port, as text (an integer in
// decimal, an array's elements joined by spaces); nothing when there was no reply or an error.
std::optional<std::string> RedisAsk(int port, const std::vector<std::string>& args);

// Polls until check holds or timeout passes; true when it held.
bool WaitFor(const std::function<bool()>& check, std::chrono::milliseconds timeout);

class RedisProcess {
public:
    // A redis-server without persistence; replica_of: the primary's port, 0 for a primary.
    RedisProcess(const std::string& dir, int replica_of = 0);
    // Starts (or starts again, on the same port); true once it answers PING.
    bool Start();
    // Starts again on the same port, as a replica of the server at primary_port.
    bool StartAsReplicaOf(int primary_port);
    void Kill(int signal = SIGKILL);
    // Sends signal (SIGSTOP, SIGCONT) and leaves the process be.
    void Signal(int signal);
    int port() const { return port_; }

private:
    std::string dir_;
    int port_;
    int replica_of_;
    std::unique_ptr<ChildProcess> process_;
};

class SentinelProcess {
public:
    // Watches the primary at primary_port as master_name; fails it over 1 s after it stops
    // answering (quorum 2).
    SentinelProcess(const std::string& dir, int primary_port, const std::string& master_name);
    bool Start();
    int port() const { return port_; }

private:
    std::string config_;
    int port_;
    std::unique_ptr<ChildProcess> process_;
};

// One primary, one replica and three sentinels that know each other.
class SentinelSet {
public:
    static constexpr const char* kMasterName = "upendtest";
    explicit SentinelSet(const std::string& dir);
    // Starts everything; true once every sentinel sees the replica and the two other
    // sentinels (what a fail-over needs), with why set otherwise.
    bool Start(std::string& why);
    // The primary's port the first sentinel names now, or 0.
    int PrimaryPort() const;
    std::string SentinelList() const;  // "127.0.0.1:P,127.0.0.1:Q,..."

    RedisProcess& primary() { return primary_; }
    RedisProcess& replica() { return replica_; }
    std::vector<std::unique_ptr<SentinelProcess>>& sentinels() { return sentinels_; }

private:
    RedisProcess primary_;
    RedisProcess replica_;
    std::vector<std::unique_ptr<SentinelProcess>> sentinels_;
};

}  // namespace upend::leaderboard::testing

// ServerConfig: everything an operator can set on the leaderboard service, with the
// service's defaults. Filled from the command line by main, or directly by tests and benches.
#pragma once

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionLimits.h"
#include "OperatorOptions.h"

namespace upend::leaderboard {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (LeaderboardServer::port() tells which)
    std::vector<std::string> tables = {"HS_Volterin"};
    double upload_rate = 20;   // uploads per second per client address; 0 turns the limit off
    double upload_burst = 40;  // bucket size of that limit
    size_t threads = std::max(1u, std::thread::hardware_concurrency());
    // Uploads wait for their group commit on threads of their own, this many at once: a
    // commit takes in at most this many uploads. Fewer in flight wait out a log restart's
    // pause in a shorter queue: 24 keeps the tail of new-name uploads near 5 ms at about
    // 40,000 a second, where 64 gives some 20 % more uploads for a p99 over 6 ms.
    size_t upload_threads = 24;
    std::string cert_file;  // both set: serve HTTPS only
    std::string key_file;
    std::string web_dir;  // set: also serve the built web game's files from it (StaticFiles)
    ConnectionLimits limits;
    OperatorOptions operations;      // moderation and the operator's routes
    std::FILE* access_log = stderr;  // not owned; null logs nothing
};

}  // namespace upend::leaderboard

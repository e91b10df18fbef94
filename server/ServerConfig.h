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
    // Uploads to a store that can only wait for them (Redis) wait on threads of their own,
    // this many at once. SQLite's uploads hold no thread: its writer answers them.
    size_t upload_threads = 24;
    std::string cert_file;  // both set: serve HTTPS only
    std::string key_file;
    std::string web_dir;  // set: also serve the built web game's files from it (StaticFiles)
    ConnectionLimits limits;
    OperatorOptions operations;      // moderation and the operator's routes
    std::FILE* access_log = stderr;  // not owned; null logs nothing
};

}  // namespace upend::leaderboard

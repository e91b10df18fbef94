// LeaderboardServer: the leaderboard's HTTP service. Serves the two form POSTs
//   /databases/General/UpdateScoresGeneric.php   tablaPost, usernamePost, scorePost, extraPost
//   /databases/General/DownloadScoresGeneric.php tablaPost, cantPost
// refusing what the game could not have sent, and answers downloads from a reply cache.
// Owns the store, the HTTP server and its listening thread; Stop() (or destruction) ends
// serving and waits for requests in flight.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "AdminRoutes.h"
#include "ConnectionServer.h"
#include "FormBody.h"
#include "RateLimiter.h"
#include "ScoreStore.h"
#include "ServerConfig.h"
#include "StaticFiles.h"
#include "TopReplyCache.h"

namespace upend::leaderboard {

class LeaderboardServer {
public:
    static constexpr const char* kUploadPath = "/databases/General/UpdateScoresGeneric.php";
    static constexpr const char* kDownloadPath = "/databases/General/DownloadScoresGeneric.php";

    // Throws std::invalid_argument for a bad configuration, std::runtime_error for TLS files.
    LeaderboardServer(ServerConfig config, std::unique_ptr<ScoreStore> store);
    ~LeaderboardServer();

    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Binds and starts serving on a thread of its own; returns the port. Throws
    // std::runtime_error when the address cannot be bound.
    int Start();
    // Stops accepting, finishes the requests in flight, joins the threads. Idempotent.
    void Stop();

    int port() const { return port_; }
    const std::string& host() const { return config_.host; }
    ScoreStore& store() { return *store_; }

private:
    void Route();
    void Upload(const httplib::Request& request, httplib::Response& response);
    void Download(const httplib::Request& request, httplib::Response& response);
    void Admin(const httplib::Request& request, httplib::Response& response) const;
    // The decoded form, or nothing after setting a refusal on response.
    std::optional<FormBody> ReadForm(const httplib::Request& request,
                                     httplib::Response& response) const;
    // The allowed table named by the form, or null after setting a refusal on response.
    const std::string* Table(const FormBody& form, httplib::Response& response) const;

    ServerConfig config_;
    std::unique_ptr<ScoreStore> store_;  // a MeteredScoreStore around the one given
    AdminRoutes admin_;
    std::set<std::string, std::less<>> tables_;
    TopReplyCache cache_;
    std::unique_ptr<StaticFiles> web_;  // null without --web
    RateLimiter upload_limit_;
    ConnectionServer http_;
    std::thread listener_;
    std::atomic<bool> listener_ended_{false};
    int port_ = -1;
};

}  // namespace upend::leaderboard

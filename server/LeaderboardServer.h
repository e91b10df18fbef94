// LeaderboardServer: the leaderboard's HTTP service. Serves the two form POSTs
//   /databases/General/UpdateScoresGeneric.php   tablaPost, usernamePost, scorePost, extraPost
//   /databases/General/DownloadScoresGeneric.php tablaPost, cantPost
// refusing what the game could not have sent, and answers downloads from a reply cache; and
// the operator's GET /healthz and /metrics to the addresses --admin-from allows (AdminRoutes).
// Every store call is measured (MeteredScoreStore), every reply counted (Metrics).
// Owns the store and the transport (HttpServer); Stop() (or destruction) ends serving and
// waits for requests in flight.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AdminRoutes.h"
#include "FormBody.h"
#include "HttpServer.h"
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

    // An extra endpoint: the reply for a request, or nothing when the route does not serve
    // it. Called on a serving thread (keep it quick and thread-safe), before the static files.
    using Route = std::function<std::optional<HttpReply>(
        std::string_view method, std::string_view path, std::string_view client_address)>;

    // Throws std::invalid_argument for a bad configuration, std::runtime_error for TLS files.
    LeaderboardServer(ServerConfig config, std::unique_ptr<ScoreStore> store);
    ~LeaderboardServer();

    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Before Start: adds an extra endpoint (routes are asked in the order added).
    void AddRoute(Route route) { routes_.push_back(std::move(route)); }
    // Binds and starts serving on threads of its own; returns the port. Throws
    // std::runtime_error when the address cannot be bound (another process listens on it).
    int Start();
    // Stops accepting, finishes the requests in flight, joins the threads. Idempotent.
    void Stop();

    int port() const { return port_; }
    const std::string& host() const { return config_.host; }
    ScoreStore& store() { return *store_; }
    // What the transport counts (connections, requests), for metrics.
    const HttpCounters& counters() const { return http_.counters(); }
    size_t open_connections() const { return http_.open_connections(); }

    // Answers one request, at once or (an upload on a store that commits in the background)
    // once it is committed; the transport's handler.
    void Answer(const HttpRequest& request, SessionContext::Respond respond);

private:
    HttpReply AnswerNow(const HttpRequest& request);
    // An upload's reply, through respond: a refusal at once, else once the store has it.
    void Upload(const HttpRequest& request, SessionContext::Respond respond);
    HttpReply Download(const HttpRequest& request);
    // The decoded form, or nothing after setting a refusal in reply.
    std::optional<FormBody> ReadForm(const HttpRequest& request, HttpReply& reply) const;
    // The allowed table named by the form, or null after setting a refusal in reply.
    const std::string* Table(const FormBody& form, HttpReply& reply) const;
    // The operator's routes (/healthz, /metrics), for every method: AdminRoutes decides.
    std::optional<HttpReply> Admin(std::string_view method, std::string_view path,
                                   std::string_view client_address) const;

    ServerConfig config_;
    std::unique_ptr<ScoreStore> store_;  // a MeteredScoreStore around the one given
    AdminRoutes admin_;
    std::set<std::string, std::less<>> tables_;
    TopReplyCache cache_;
    std::unique_ptr<StaticFiles> web_;  // null without --web
    RateLimiter upload_limit_;
    std::vector<Route> routes_;
    HttpServer http_;
    int port_ = -1;
};

}  // namespace upend::leaderboard

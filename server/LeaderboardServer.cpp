#include "LeaderboardServer.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "FormRules.h"
#include "MeteredScoreStore.h"
#include "Metrics.h"
#include "ThrottledLog.h"

namespace upend::leaderboard {
namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";
constexpr const char* kFormType = "application/x-www-form-urlencoded";
constexpr int kBacklog = 1024;

void Refuse(httplib::Response& response, int status, const std::string& reason) {
    response.status = status;
    response.set_content(reason, kTextType);
}

ServerConfig Validated(ServerConfig config) {
    if (config.tables.empty()) throw std::invalid_argument("no table allowed (--tables)");
    for (const std::string& table : config.tables) {
        if (!FormRules::IsTableName(table)) {
            throw std::invalid_argument("bad table name '" + table +
                                        "': use 1 to 64 of A-Z a-z 0-9 _ -");
        }
    }
    if (config.cert_file.empty() != config.key_file.empty()) {
        throw std::invalid_argument("TLS needs both --cert and --key");
    }
    if (config.port < 0 || config.port > 65535) throw std::invalid_argument("bad port");
    if (config.threads == 0) throw std::invalid_argument("--threads must be at least 1");
    if (config.upload_threads == 0) {
        throw std::invalid_argument("--upload-threads must be at least 1");
    }
    if (config.limits.max_connections_per_address == 0) {
        throw std::invalid_argument("--max-connections-per-address must be at least 1");
    }
    return config;
}

// Store failures are logged, but at most once a second: an outage must not flood the log.
void LogStoreError(const StoreError& error) {
    static ThrottledLog log;
    log.Write(std::string("storage error: ") + error.what());
}

const char* DefaultReason(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 413:
            return "request body too large (limit 8192 bytes)";
        case 414:
            return "request line too long";
        default:
            return nullptr;
    }
}

}  // namespace

LeaderboardServer::LeaderboardServer(ServerConfig config, std::unique_ptr<ScoreStore> store)
    : config_(Validated(std::move(config))),
      store_(std::make_unique<MeteredScoreStore>(std::move(store))),
      admin_(AddressAllowList::Parse(config_.operations.admin_from), *store_),
      tables_(config_.tables.begin(), config_.tables.end()),
      cache_(*store_),
      upload_limit_(config_.upload_rate, config_.upload_burst),
      http_(ConnectionOptions{config_.threads,
                              {kUploadPath},
                              config_.upload_threads,
                              config_.limits,
                              config_.cert_file,
                              config_.key_file,
                              config_.access_log}) {
    Route();
}

LeaderboardServer::~LeaderboardServer() { Stop(); }

void LeaderboardServer::Route() {
    http_.Post(R"(/databases/General/UpdateScoresGeneric\.php)",
               [this](const httplib::Request& request, httplib::Response& response) {
                   Upload(request, response);
               });
    http_.Post(R"(/databases/General/DownloadScoresGeneric\.php)",
               [this](const httplib::Request& request, httplib::Response& response) {
                   Download(request, response);
               });
    const auto not_allowed = [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Allow", "POST");
        Refuse(response, 405, "method not allowed: use POST");
    };
    // The operator's routes answer GET (and HEAD); AdminRoutes decides, this only carries.
    http_.Get(R"(/(healthz|metrics))",
              [this](const httplib::Request& request, httplib::Response& response) {
                  Admin(request, response);
              });
    const char* both = R"(/databases/General/(Update|Download)ScoresGeneric\.php)";
    http_.Get(both, not_allowed);  // also answers HEAD
    http_.Put(both, not_allowed);
    http_.Patch(both, not_allowed);
    http_.Delete(both, not_allowed);
    http_.Options(both, not_allowed);
    if (!config_.web_dir.empty()) {
        web_ = std::make_unique<StaticFiles>(config_.web_dir);
        // One path segment at most: anything deeper is no file of the game's.
        http_.Get(R"(/[^/]*)", [this](const httplib::Request& request, httplib::Response& response) {
            if (!web_->Serve(request, response)) Refuse(response, 404, "not found");
        });
    }
    // Replies httplib makes itself (no route, a body too large) get a plain-text reason too.
    http_.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            using Result = httplib::Server::HandlerResponse;
            if (!response.body.empty()) return Result::Unhandled;
            const char* reason = DefaultReason(response.status);
            if (!reason) return Result::Unhandled;
            response.set_content(reason, kTextType);
            return Result::Handled;
        }));
}

int LeaderboardServer::Start() {
    if (listener_.joinable()) return port_;
    const std::string& host = config_.host;
    port_ = config_.port == 0 ? http_.bind_to_any_port(host)
                              : (http_.bind_to_port(host, config_.port) ? config_.port : -1);
    if (port_ < 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(config_.port));
    }
    http_.WidenBacklog(kBacklog);
    listener_ended_ = false;
    listener_ = std::thread([this] {
        http_.listen_after_bind();
        listener_ended_ = true;
    });
    // Stop() only works once the accept loop runs, so Start returns when it does; and once
    // the serving and upload threads are up, so the first clients do not wait for them.
    while (!(http_.is_running() && http_.threads_started()) && !listener_ended_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (listener_ended_) {
        listener_.join();
        throw std::runtime_error("the HTTP server stopped at once");
    }
    return port_;
}

void LeaderboardServer::Stop() {
    if (!listener_.joinable()) return;
    http_.stop();
    listener_.join();
}

std::optional<FormBody> LeaderboardServer::ReadForm(const httplib::Request& request,
                                                    httplib::Response& response) const {
    std::string type = request.get_header_value("Content-Type");
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (type.rfind(kFormType, 0) != 0) {
        Refuse(response, 415, "expected an application/x-www-form-urlencoded body");
        return std::nullopt;
    }
    std::string error;
    auto form = FormBody::Parse(request.body, error);
    if (!form) Refuse(response, 400, error);
    return form;
}

const std::string* LeaderboardServer::Table(const FormBody& form,
                                            httplib::Response& response) const {
    const auto name = form.Get("tablaPost");
    if (name) {
        if (auto it = tables_.find(*name); it != tables_.end()) return &*it;
    }
    Refuse(response, 400, "unknown table");
    return nullptr;
}

void LeaderboardServer::Admin(const httplib::Request& request, httplib::Response& response) const {
    const auto reply = admin_.Answer(request.method, request.path, request.remote_addr);
    if (!reply) return Refuse(response, 404, "not found");
    response.status = reply->status;
    response.set_content(reply->body, reply->content_type);
}

void LeaderboardServer::Upload(const httplib::Request& request, httplib::Response& response) {
    // Counted before anything else: refused uploads cost the sender a token too.
    const RateLimiter::Decision decision = upload_limit_.Take(request.remote_addr);
    if (!decision.allowed) {
        Metrics::Global().UploadRateLimited();  // metrics: an upload refused by the rate limit
        response.set_header(
            "Retry-After",
            std::to_string(static_cast<int>(std::ceil(decision.retry_after_seconds))));
        Refuse(response, 429, "too many uploads from this address, slow down");
        return;
    }
    const auto form = ReadForm(request, response);
    if (!form) return;
    const std::string* table = Table(*form, response);
    if (!table) return;

    const auto name_field = form->Get("usernamePost");
    if (!name_field) return Refuse(response, 400, "missing usernamePost");
    const auto name = FormRules::Name(*name_field);
    if (!name.ok()) return Refuse(response, 400, name.refusal);

    const auto score_field = form->Get("scorePost");
    if (!score_field) return Refuse(response, 400, "missing scorePost");
    const auto score = FormRules::Score(*score_field);
    if (!score.ok()) return Refuse(response, 400, score.refusal);
    if (const auto& ceiling = config_.operations.max_score; ceiling && *score.value > *ceiling) {
        return Refuse(
            response, 400,
            "scorePost is above this leaderboard's ceiling of " + std::to_string(*ceiling));
    }
    // extraPost is accepted and not kept: the game always sends it empty.

    try {
        store_->Submit(*table, *name.value, *score.value);
    } catch (const StoreError& error) {
        LogStoreError(error);
        return Refuse(response, 503, "storage unavailable, try again later");
    }
    response.set_content("ok", kTextType);
}

void LeaderboardServer::Download(const httplib::Request& request, httplib::Response& response) {
    const auto form = ReadForm(request, response);
    if (!form) return;
    const std::string* table = Table(*form, response);
    if (!table) return;

    const auto count_field = form->Get("cantPost");
    if (!count_field) return Refuse(response, 400, "missing cantPost");
    const auto count = FormRules::Count(*count_field);
    if (!count.ok()) return Refuse(response, 400, count.refusal);

    try {
        response.set_content(cache_.Reply(*table, *count.value), kTextType);
    } catch (const StoreError& error) {
        LogStoreError(error);
        Refuse(response, 503, "storage unavailable, try again later");
    }
}

}  // namespace upend::leaderboard

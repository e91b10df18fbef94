/*
 * Turns HTTP requests into leaderboard operations: it checks the configuration, wires the metered
 * store, reply cache, operator routes and transport together, and answers what the transport hands
 * it. A request enters through Answer; upload POSTs take the path that may reply later, and the
 * rest get their reply before Answer returns. Both form handlers work through a chain of checks in
 * which the first refusal ends the request, so the store and cache see only validated values.
 * Handlers run on several threads and share the cache, the rate limiter and the table set, while
 * the routes must be complete before Start.
 */
#include "LeaderboardServer.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "FormRules.h"
#include "MeteredScoreStore.h"
#include "Metrics.h"
#include "ThrottledLog.h"

namespace upend::leaderboard {
namespace {

// Kept in lower case because ReadForm lowers the header's value before comparing.
constexpr const char* kFormType = "application/x-www-form-urlencoded";

HttpReply Refusal(int status, std::string reason) {
    return HttpReply::Text(status, std::move(reason));
}

// Runs in the first member initializer, so a bad configuration throws before the store is wrapped
// or the transport is built.
ServerConfig Validated(ServerConfig config) {
    if (config.tables.empty()) throw std::invalid_argument("no table allowed (--tables)");
    for (const std::string& table : config.tables) {
        if (!FormRules::IsTableName(table)) {
            throw std::invalid_argument("bad table name '" + table +
                                        "': use 1 to 64 of A-Z a-z 0-9 _ -");
        }
    }
    // The two emptiness tests differ only when exactly one file is given; both (TLS) and neither
    // (plain HTTP) pass.
    if (config.cert_file.empty() != config.key_file.empty()) {
        throw std::invalid_argument("TLS needs both --cert and --key");
    }
    // Port 0 passes: a bind to it asks the system for a free port, which is why Start returns the
    // port.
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
    // One limiter for the whole process: the once-a-second limit holds across all the threads that
    // report failures, not for each of them.
    static ThrottledLog log;
    log.Write(std::string("storage error: ") + error.what());
}

}  // namespace

// The initializers follow the declaration order in the class. The store comes before the admin
// routes and the cache, which refer to it, and the transport comes after everything its handlers
// use, so on destruction it goes before them. The lambdas keep this, which stays valid because the
// server can be neither copied nor moved.
LeaderboardServer::LeaderboardServer(ServerConfig config, std::unique_ptr<ScoreStore> store)
    : config_(Validated(std::move(config))),
      store_(std::make_unique<MeteredScoreStore>(std::move(store))),
      // The transport's figures are read at each scrape, once it serves.
      admin_(AddressAllowList::Parse(config_.operations.admin_from), *store_,
             [this] { return Metrics::Read(http_.counters(), http_.open_connections()); }),
      tables_(config_.tables.begin(), config_.tables.end()),
      cache_(*store_),
      web_(config_.web_dir.empty() ? nullptr : std::make_unique<StaticFiles>(config_.web_dir)),
      upload_limit_(config_.upload_rate, config_.upload_burst),
      http_(
          HttpServerOptions{config_.threads, config_.upload_threads, config_.limits,
                            config_.cert_file, config_.key_file, config_.access_log,
                            // metrics: every reply the transport sent, and every cut-off
                            [](std::string_view path, int status, double seconds) {
                                Metrics::Global().RequestAnswered(Metrics::RouteOf(path), status,
                                                                  seconds);
                            },
                            // no log line per health probe
                            &AdminRoutes::Logged},
          [this](const HttpRequest& request, SessionContext::Respond respond) {
              Answer(request, std::move(respond));
          },
          // Uploads to a store that can only wait for its commit wait on a waiting thread,
          // and so does a health probe (a round trip to the store, however long it takes).
          [this](std::string_view path) {
              // Only the path is known here, not the method, so a GET on the upload path also goes
              // to a waiting thread even though it ends in a plain 405.
              return (path == kUploadPath && !store_->SubmitsWithoutWaiting()) ||
                     path == AdminRoutes::kHealthPath;
          }) {
    // Added in the constructor, so the operator's paths are asked before any route from AddRoute
    // and cannot be taken over by one.
    routes_.push_back(
        [this](std::string_view method, std::string_view path, std::string_view client_address) {
            return Admin(method, path, client_address);
        });
}

// Serving has to end while the members are still whole, since requests in flight use them through
// this.
LeaderboardServer::~LeaderboardServer() { Stop(); }

// respond must be called once for each request: Upload takes it over and calls it on each of its
// ways out, and other requests are answered here.
void LeaderboardServer::Answer(const HttpRequest& request, SessionContext::Respond respond) {
    if (request.path == kUploadPath && request.method == "POST") {
        return Upload(request, std::move(respond));
    }
    respond(AnswerNow(request));
}

HttpReply LeaderboardServer::AnswerNow(const HttpRequest& request) {
    if (request.path == kUploadPath || request.path == kDownloadPath) {
        // Answer has already taken POSTs to the upload path, so a POST that gets here is a
        // download.
        if (request.method == "POST") return Download(request);
        HttpReply reply = Refusal(405, "method not allowed: use POST");
        reply.Set("Allow", "POST");
        return reply;
    }
    // The first route to return a reply wins. An empty result means "not mine" and passes the
    // request on to the next route, then to the static files, then to the 404.
    for (const Route& route : routes_) {
        if (auto reply = route(request.method, request.path, request.client_address)) {
            return std::move(*reply);
        }
    }
    if (web_ && (request.method == "GET" || request.method == "HEAD")) {
        if (auto reply = web_->Serve(request)) return std::move(*reply);
    }
    return Refusal(404, "not found");
}

int LeaderboardServer::Start() {
    // port_ stays at -1 if the bind throws.
    port_ = http_.Start(config_.host, config_.port);
    return port_;
}

void LeaderboardServer::Stop() { http_.Stop(); }

// reply is written only on failure, so callers may send it only when the result is empty.
std::optional<FormBody> LeaderboardServer::ReadForm(const HttpRequest& request,
                                                    HttpReply& reply) const {
    std::string type(request.Header("Content-Type"));
    // Media types ignore case. The cast to unsigned char matters because tolower is undefined for
    // negative values, which bytes above 127 have where char is signed.
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compares only the start, so a parameter may follow: "application/x-www-form-urlencoded;
    // charset=UTF-8" is accepted.
    if (type.rfind(kFormType, 0) != 0) {
        reply = Refusal(415, "expected an application/x-www-form-urlencoded body");
        return std::nullopt;
    }
    std::string error;
    auto form = FormBody::Parse(request.body, error);
    if (!form) reply = Refusal(400, error);
    return form;
}

const std::string* LeaderboardServer::Table(const FormBody& form, HttpReply& reply) const {
    const auto name = form.Get("tablaPost");
    if (name) {
        // The pointer returned is to the set's own element, not to the form's text. It stays valid
        // as long as the server because tables_ does not change after construction.
        if (auto it = tables_.find(*name); it != tables_.end()) return &*it;
    }
    reply = Refusal(400, "unknown table");
    return nullptr;
}

std::optional<HttpReply> LeaderboardServer::Admin(std::string_view method, std::string_view path,
                                                  std::string_view client_address) const {
    auto answer = admin_.Answer(method, path, client_address);
    // Empty means that the path is not an operator's one, and the route loop goes on.
    if (!answer) return std::nullopt;
    HttpReply reply = HttpReply::Text(answer->status, std::move(answer->body));
    reply.content_type = answer->content_type;
    if (answer->status == 405) reply.Set("Allow", "GET, HEAD");
    return reply;
}

// The checks run in a fixed order: rate, form, table, name, score, ceiling. Each refusal returns
// right after respond, so no request is answered twice or reaches the store after being refused.
void LeaderboardServer::Upload(const HttpRequest& request, SessionContext::Respond respond) {
    // Counted before anything else: refused uploads cost the sender a token too.
    const RateLimiter::Decision decision = upload_limit_.Take(request.client_address);
    if (!decision.allowed) {
        Metrics::Global().UploadRateLimited();  // metrics: an upload refused by the rate limit
        HttpReply reply = Refusal(429, "too many uploads from this address, slow down");
        // Rounded up, since the header takes whole seconds and rounding down would invite a retry
        // too early: a wait of 0.2 s is sent as 1, and 3.4 s as 4.
        reply.Set("Retry-After",
                  std::to_string(static_cast<int>(std::ceil(decision.retry_after_seconds))));
        return respond(std::move(reply));
    }
    HttpReply reply;
    const auto form = ReadForm(request, reply);
    if (!form) return respond(std::move(reply));
    const std::string* table = Table(*form, reply);
    if (!table) return respond(std::move(reply));

    const auto name_field = form->Get("usernamePost");
    if (!name_field) return respond(Refusal(400, "missing usernamePost"));
    const auto name = FormRules::Name(*name_field);
    if (!name.ok()) return respond(Refusal(400, name.refusal));

    const auto score_field = form->Get("scorePost");
    if (!score_field) return respond(Refusal(400, "missing scorePost"));
    const auto score = FormRules::Score(*score_field);
    if (!score.ok()) return respond(Refusal(400, score.refusal));
    // The ceiling itself is allowed: with a ceiling of 5000, a score of 5000 is stored and 5001 is
    // refused. Without a configured ceiling this test is skipped.
    if (const auto& ceiling = config_.operations.max_score; ceiling && *score.value > *ceiling) {
        return respond(Refusal(
            400, "scorePost is above this leaderboard's ceiling of " + std::to_string(*ceiling)));
    }
    // extraPost is accepted and not kept: the game always sends it empty.

    store_->SubmitThen(*table, *name.value, *score.value,
                       [respond = std::move(respond)](bool, const std::string& error) {
                           // The error text alone decides the reply. The bool is ignored, so the
                           // sender gets "ok" whichever value it has. The callback may run after
                           // Upload has returned and on another thread, so it holds respond and
                           // nothing that belongs to this call.
                           if (error.empty()) return respond(HttpReply::Text(200, "ok"));
                           // The exception type is only built here to share the log function;
                           // nothing is thrown.
                           LogStoreError(StoreError(error));
                           respond(Refusal(503, "storage unavailable, try again later"));
                       });
}

HttpReply LeaderboardServer::Download(const HttpRequest& request) {
    HttpReply reply;
    const auto form = ReadForm(request, reply);
    if (!form) return reply;
    const std::string* table = Table(*form, reply);
    if (!table) return reply;

    const auto count_field = form->Get("cantPost");
    if (!count_field) return Refusal(400, "missing cantPost");
    const auto count = FormRules::Count(*count_field);
    if (!count.ok()) return Refusal(400, count.refusal);

    // The cache may have to read the store, so a store failure can surface here. It becomes a 503,
    // like a failed upload, which tells the client that the request itself was not at fault.
    try {
        return HttpReply::Text(200, cache_.Reply(*table, *count.value));
    } catch (const StoreError& error) {
        LogStoreError(error);
        return Refusal(503, "storage unavailable, try again later");
    }
}

}  // namespace upend::leaderboard

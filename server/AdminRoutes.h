// AdminRoutes: the operator's routes, GET /healthz (200 when the store answers, 503 when it
// does not) and GET /metrics (Metrics, Prometheus text). Independent of the HTTP layer: the
// layer hands over the method, the path and the client's address, and sends back the reply
// this returns. Only addresses on the allow-list (--admin-from) reach them; everyone else
// gets the same 404 as for any unknown path, so a scan learns nothing about them; other
// methods than GET and HEAD get 405. Borrows the store, which must outlive it; the transport's
// own figures (connections, refused requests) come from `transport`, asked at each scrape.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "AddressAllowList.h"
#include "Metrics.h"
#include "ScoreStore.h"

namespace upend::leaderboard {

struct AdminReply {
    int status = 200;
    std::string content_type;
    std::string body;
};

class AdminRoutes {
public:
    static constexpr const char* kHealthPath = "/healthz";
    static constexpr const char* kMetricsPath = "/metrics";

    using TransportSource = std::function<Metrics::Transport()>;

    AdminRoutes(AddressAllowList allowed, ScoreStore& store, TransportSource transport = {})
        : allowed_(std::move(allowed)), store_(store), transport_(std::move(transport)) {}

    // The reply to this request, or nothing when path is none of these routes.
    std::optional<AdminReply> Answer(std::string_view method, std::string_view path,
                                     std::string_view client_address) const;

    // Whether the access log gets a line for this reply: not for health probes (a balancer
    // sends several a second), but for refused ones, which are no balancer's.
    static bool Logged(std::string_view path, int status);

private:
    AdminReply Health() const;

    AddressAllowList allowed_;
    ScoreStore& store_;
    TransportSource transport_;
};

}  // namespace upend::leaderboard

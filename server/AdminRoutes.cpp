/*
 * Answers the operator's routes by testing path, client address and method in that order, then
 * asks the store or the metrics for the body. An unknown path returns nothing, which leaves the
 * request to the caller.
 */
#include "AdminRoutes.h"

#include "Metrics.h"

namespace upend::leaderboard {
namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";
constexpr const char* kMetricsType = "text/plain; version=0.0.4; charset=utf-8";

}  // namespace

std::optional<AdminReply> AdminRoutes::Answer(std::string_view method, std::string_view path,
                                              std::string_view client_address) const {
    if (path != kHealthPath && path != kMetricsPath) return std::nullopt;
    // Tested before the method: a 405 to an outsider's POST would show that the route exists.
    if (!allowed_.Allows(client_address)) return AdminReply{404, kTextType, "not found"};
    if (method != "GET" && method != "HEAD") {
        return AdminReply{405, kTextType, "method not allowed: use GET"};
    }
    if (path == kHealthPath) return Health();
    // Calling an empty std::function throws, so without a source the default figures are rendered.
    return AdminReply{200, kMetricsType,
                      Metrics::Global().Render(transport_ ? transport_() : Metrics::Transport{})};
}

AdminReply AdminRoutes::Health() const {
    try {
        store_.Check();
        return AdminReply{200, kTextType, "ok"};
    } catch (const StoreError&) {
        // Why is in the store error line of the request path; a probe must not add to it.
        return AdminReply{503, kTextType, "storage unavailable"};
    }
}

bool AdminRoutes::Logged(std::string_view path, int status) {
    return path != kHealthPath || (status != 200 && status != 503);
}

}  // namespace upend::leaderboard

/*
 * Fills a Beast response from a finished reply, setting the version first because the keep-alive
 * header written last depends on it.
 */
#include "ReplyFraming.h"

namespace upend::leaderboard {

namespace http = boost::beast::http;

Response FrameReply(const HttpReply& reply, unsigned version, bool head_only, bool keep_alive) {
    Response response;
    response.version(version == 10 ? 10 : 11);
    response.result(static_cast<unsigned>(reply.status));
    for (const auto& [name, value] : reply.headers) response.insert(name, value);
    const bool bodiless = reply.status == 204 || reply.status == 304;
    const std::string_view body = reply.Body();
    // A 204 or 304 gets neither type nor length; a HEAD for 120 bytes still announces 120 but
    // carries none.
    if (!bodiless) {
        response.set(http::field::content_type, reply.content_type);
        response.content_length(body.size());
        if (!head_only) response.body() = {body.data(), body.size()};
    }
    response.keep_alive(keep_alive);
    return response;
}

}  // namespace upend::leaderboard

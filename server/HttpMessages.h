// HttpRequest and HttpReply: what the transport (HttpServer) hands the service and takes back.
// A request is a view: its strings live in the transport's parsed message for the duration of
// the call that receives it. A reply is a plain value the handler fills; the transport frames
// it (length, keep-alive, HEAD) and writes it.
#pragma once

#include <boost/beast/http/fields.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace upend::leaderboard {

struct HttpRequest {
    std::string_view method;          // as sent: methods are case-sensitive
    std::string_view path;            // the target's path, without the query or an authority
    std::string_view body;            // decoded from chunks when it came in chunks
    std::string_view client_address;  // the peer's IP address, as text
    const boost::beast::http::fields* fields = nullptr;

    // The value of header `name` (case-insensitive), empty when absent.
    std::string_view Header(std::string_view name) const {
        if (!fields) return {};
        const auto it = fields->find(name);
        return it == fields->end() ? std::string_view() : std::string_view(it->value());
    }
};

struct HttpReply {
    static constexpr const char* kText = "text/plain; charset=utf-8";

    int status = 200;
    std::string content_type = kText;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // When set, sent instead of body, from these shared bytes (never copied per reply):
    // shared_length bytes from shared_offset.
    std::shared_ptr<const std::string> shared_body;
    size_t shared_offset = 0;
    size_t shared_length = 0;

    static HttpReply Text(int status, std::string body) {
        HttpReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
    void Set(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
    }
    std::string_view Body() const {
        if (!shared_body) return body;
        return std::string_view(*shared_body).substr(shared_offset, shared_length);
    }
};

}  // namespace upend::leaderboard

// RequestReader: reads one request at a time out of the bytes a connection has received,
// with Beast's parser (the one parser of the service: it frames the request and parses it),
// and applies what the service adds to its rules before a request is served: a head over
// kMaxHeadBytes is 431, a body over the cap 413, a Transfer-Encoding other than a lone
// "chunked" (with or without a Content-Length) 400 or 501, a target that is neither
// origin-form nor absolute-form 400. A refused request ends the connection: nothing after it
// is read. Expect: 100-continue is answered only while none of the body has arrived.
// One reader per connection; Start() before each request.
#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>
#include <string_view>

namespace upend::leaderboard {

class RequestReader {
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    static constexpr size_t kMaxHeadBytes = 16 * 1024;

    enum class Progress {
        NeedMore,  // wait for more bytes
        Continue,  // send "100 Continue", then wait for the body
        Whole,     // request() is one whole request; its bytes are consumed
        Refused,   // answer refusal() and close
    };

    explicit RequestReader(size_t max_body) : max_body_(max_body) { Start(); }

    // Forgets the last request and waits for the next one.
    void Start();
    // Parses what `buffer` holds, consuming the bytes that belong to this request only.
    Progress Feed(boost::beast::flat_buffer& buffer);
    // True once some of the request has been parsed (its head or part of it).
    bool started() const { return started_; }

    Request& request() { return parser_->get(); }
    int refusal() const { return refusal_; }
    // The path a request target names: origin-form "/p?q" and absolute-form
    // "http://host/p?q" give "/p" (and "http://host" gives "/"); anything else nothing.
    static std::optional<std::string_view> PathOf(std::string_view target);

private:
    Progress Refuse(int status);
    // The service's own rules once the head is in; 0 when they pass.
    int CheckHead() const;

    size_t max_body_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    bool started_ = false;
    bool head_checked_ = false;
    int refusal_ = 0;
};

}  // namespace upend::leaderboard

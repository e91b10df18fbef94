/*
 * Feeds received bytes to a Beast parser until one request is complete, refused or short of bytes.
 * Start() builds a new parser and clears the flags; Feed() then runs as bytes arrive and checks
 * the head a single time, once it is complete. A refusal stays in refusal_, so later calls answer
 * Refused without touching the buffer until Start() runs again.
 */
#include "RequestReader.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>

namespace upend::leaderboard {
namespace {

namespace http = boost::beast::http;
using boost::beast::iequals;

int StatusFor(const boost::system::error_code& error) {
    if (error == http::error::header_limit) return 431;
    if (error == http::error::body_limit) return 413;
    return 400;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

void RequestReader::Start() {
    parser_.emplace();
    parser_->header_limit(kMaxHeadBytes);
    parser_->body_limit(max_body_);
    started_ = false;
    head_checked_ = false;
    refusal_ = 0;
}

RequestReader::Progress RequestReader::Refuse(int status) {
    refusal_ = status;
    return Progress::Refused;
}

RequestReader::Progress RequestReader::Feed(boost::beast::flat_buffer& buffer) {
    if (refusal_ != 0) return Progress::Refused;
    bool continue_wanted = false;
    while (!parser_->is_done()) {
        if (buffer.size() == 0) break;
        started_ = true;
        boost::system::error_code error;
        const size_t used = parser_->put(buffer.data(), error);
        buffer.consume(used);
        // Bytes the parser did not use stay in the buffer, so the caller must append to that same
        // buffer before the next call.
        if (error == http::error::need_more) break;
        if (error) return Refuse(StatusFor(error));
        // Without Beast's eager option put() stops at the end of the head, so this check comes
        // before the body is parsed.
        if (parser_->is_header_done() && !head_checked_) {
            head_checked_ = true;
            if (const int status = CheckHead()) return Refuse(status);
            const Request& request = parser_->get();
            const auto expect = request.find(http::field::expect);
            // The flag is local, so Continue can come only from the call that completes the head.
            // HTTP/1.0 clients and requests without a body never get it.
            continue_wanted = expect != request.end() &&
                              iequals(Trimmed(expect->value()), "100-continue") &&
                              request.version() == 11 && buffer.size() == 0 && !parser_->is_done();
        }
        if (used == 0) break;
    }
    if (parser_->is_done()) return Progress::Whole;
    return continue_wanted ? Progress::Continue : Progress::NeedMore;
}

int RequestReader::CheckHead() const {
    const Request& request = parser_->get();
    if (request.version() != 10 && request.version() != 11) return 400;
    // Beast refuses Transfer-Encoding beside Content-Length, and frames a final "chunked"; any
    // other coding (gzip, or gzip then chunked) is one the service does not implement.
    const auto coding = request.find(http::field::transfer_encoding);
    if (coding != request.end()) {
        if (!parser_->chunked()) return 400;  // without chunked last the length is unknown
        if (!iequals(Trimmed(coding->value()), "chunked")) return 501;
        // find() gives the first such header only, so a second one has to be caught by counting.
        if (request.count(http::field::transfer_encoding) > 1) return 400;
    }
    if (!PathOf(request.target())) return 400;
    return 0;
}

std::optional<std::string_view> RequestReader::PathOf(std::string_view target) {
    if (target.starts_with('/')) return target.substr(0, target.find('?'));
    for (std::string_view scheme : {"http://", "https://"}) {
        if (target.size() < scheme.size() || !iequals(target.substr(0, scheme.size()), scheme)) {
            continue;
        }
        const std::string_view rest = target.substr(scheme.size());
        const size_t path = rest.find_first_of("/?");
        if (path == 0) return std::nullopt;  // no authority
        if (path == std::string_view::npos || rest[path] == '?') return "/";
        const std::string_view tail = rest.substr(path);
        return tail.substr(0, tail.find('?'));
    }
    return std::nullopt;
}

}  // namespace upend::leaderboard

#include "RequestFraming.h"

#include <charconv>
#include <cstdint>

namespace upend::leaderboard {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] + 32) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Whether the chunked body at the start of body has fully arrived: chunks up to the last
// (size 0) and the trailer's blank line. A malformed size line or a chunk not followed by
// CRLF counts as arrived (the HTTP layer refuses it), as do chunks over max_body in all.
bool ChunkedBodyArrived(std::string_view body, size_t max_body) {
    uint64_t data = 0;
    size_t at = 0;
    for (;;) {
        const size_t line_end = body.find("\r\n", at);
        if (line_end == std::string_view::npos) return false;
        std::string_view size_text = body.substr(at, line_end - at);
        size_text = size_text.substr(0, size_text.find(';'));  // chunk extensions
        uint64_t size = 0;
        const char* end = size_text.data() + size_text.size();
        auto [parsed, ec] = std::from_chars(size_text.data(), end, size, 16);
        if (ec != std::errc() || parsed != end) return true;
        at = line_end + 2;
        if (size == 0) break;
        if (size > max_body || (data += size) > max_body) return true;
        if (body.size() - at < size + 2) return false;
        if (body.substr(at + size, 2) != "\r\n") return true;
        at += size + 2;
    }
    // Trailer fields, if any, end with a blank line.
    return body.substr(at, 2) == "\r\n" || body.find("\r\n\r\n", at) != std::string_view::npos;
}

}  // namespace

bool RequestFraming::IsWhole(std::string_view buffered, size_t max_body) {
    const size_t head_end = buffered.find("\r\n\r\n");
    if (head_end == std::string_view::npos) return buffered.size() > kMaxHeadBytes;

    uint64_t body = 0;
    bool chunked = false;
    const std::string_view head = buffered.substr(0, head_end + 2);
    size_t line_start = head.find("\r\n");
    while (line_start != std::string_view::npos && line_start + 2 < head.size()) {
        line_start += 2;
        const size_t line_end = head.find("\r\n", line_start);
        const std::string_view line = head.substr(line_start, line_end - line_start);
        line_start = line_end;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualsIgnoringCase(name, "transfer-encoding")) {
            // Plain "chunked" is the only coding the HTTP layer reads; hand others on now.
            if (!EqualsIgnoringCase(value, "chunked")) return true;
            chunked = true;
        }
        if (EqualsIgnoringCase(name, "content-length")) {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), body);
            if (ec != std::errc() || end != value.data() + value.size()) return true;
        }
    }
    const std::string_view rest = buffered.substr(head_end + 4);
    if (chunked) {
        return rest.size() > max_body + kMaxHeadBytes || ChunkedBodyArrived(rest, max_body);
    }
    if (body > max_body) return true;
    return rest.size() >= body;
}

}  // namespace upend::leaderboard

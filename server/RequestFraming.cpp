#include "RequestFraming.h"

#include <charconv>
#include <cstdint>

namespace upend::leaderboard {
namespace {

using Frame = RequestFraming::Frame;
using Verdict = RequestFraming::Verdict;

constexpr Frame kWait{};

Frame Refuse(int status) { return {Verdict::Refused, 0, status, {}}; }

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

// The characters of a method or a header name.
bool IsTokenChar(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    for (const char allowed : std::string_view("!#$%&'*+-.^_`|~")) {
        if (c == static_cast<unsigned char>(allowed)) return true;
    }
    return false;
}

bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (const unsigned char c : text) {
        if (!IsTokenChar(c)) return false;
    }
    return true;
}

// Header values: visible characters, spaces, tabs and bytes above ASCII; no controls.
bool IsFieldValueChar(unsigned char c) { return c == '\t' || (c >= 0x20 && c != 0x7F); }

// METHOD SP target SP HTTP/1.x: nothing else is a request line.
bool IsRequestLine(std::string_view line) {
    const size_t first = line.find(' ');
    const size_t last = line.rfind(' ');
    if (first == std::string_view::npos || first == last) return false;
    const std::string_view target = line.substr(first + 1, last - first - 1);
    if (!IsToken(line.substr(0, first)) || target.empty()) return false;
    for (const unsigned char c : target) {
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    const std::string_view version = line.substr(last + 1);
    return version == "HTTP/1.1" || version == "HTTP/1.0";
}

// A line not ended yet can still be judged on the bytes it holds: no NUL or other control
// (a tab only in header lines), and a CR only as its last byte so far.
bool CanStillBeALine(std::string_view partial, bool request_line) {
    for (size_t i = 0; i < partial.size(); ++i) {
        const auto c = static_cast<unsigned char>(partial[i]);
        if (c == '\r' && i + 1 == partial.size()) return true;
        if (request_line ? c < 0x20 || c == 0x7F : !IsFieldValueChar(c)) return false;
    }
    return true;
}

// What the header lines say about the body.
struct BodyFraming {
    bool chunked = false;
    bool has_length = false;
    uint64_t length = 0;
};

// Reads one header line into framing; false when the line or its value is malformed.
bool ReadHeaderLine(std::string_view line, BodyFraming& framing) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return false;
    const std::string_view raw_value = line.substr(colon + 1);
    for (const unsigned char c : raw_value) {
        if (!IsFieldValueChar(c)) return false;
    }
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = Trim(raw_value);
    if (EqualsIgnoringCase(name, "transfer-encoding")) {
        // Plain "chunked" is the only coding the service reads.
        if (!EqualsIgnoringCase(value, "chunked")) return false;
        framing.chunked = true;
    } else if (EqualsIgnoringCase(name, "content-length")) {
        uint64_t length = 0;
        const char* end = value.data() + value.size();
        auto [parsed, ec] = std::from_chars(value.data(), end, length);
        if (value.empty() || ec != std::errc() || parsed != end) return false;
        // Repeated, it must repeat the same number: two lengths mean two framings.
        if (framing.has_length && framing.length != length) return false;
        framing.has_length = true;
        framing.length = length;
    }
    return true;
}

// The chunked body at the start of body: whole once the last chunk (size 0) and the trailer's
// blank line are there. A malformed size line or a chunk not followed by CRLF is refused, as
// are chunks over max_body in all.
Frame ChunkedBody(std::string_view body, size_t max_body) {
    uint64_t data = 0;
    size_t at = 0;
    for (;;) {
        const size_t line_end = body.find("\r\n", at);
        if (line_end == std::string_view::npos) return kWait;
        std::string_view size_text = body.substr(at, line_end - at);
        size_text = size_text.substr(0, size_text.find(';'));  // chunk extensions
        uint64_t size = 0;
        const char* end = size_text.data() + size_text.size();
        auto [parsed, ec] = std::from_chars(size_text.data(), end, size, 16);
        if (ec != std::errc() || parsed != end) return Refuse(400);
        at = line_end + 2;
        if (size == 0) break;
        if (size > max_body || (data += size) > max_body) return Refuse(413);
        if (body.size() - at < size + 2) return kWait;
        if (body.substr(at + size, 2) != "\r\n") return Refuse(400);
        at += size + 2;
    }
    // Trailer fields, if any, end with a blank line.
    if (body.substr(at, 2) == "\r\n") return {Verdict::Whole, at + 2, 0, {}};
    const size_t trailer_end = body.find("\r\n\r\n", at);
    if (trailer_end == std::string_view::npos) return kWait;
    return {Verdict::Whole, trailer_end + 4, 0, {}};
}

Frame Body(std::string_view buffered, size_t head_bytes, const BodyFraming& framing,
           size_t max_body) {
    const std::string_view rest = buffered.substr(head_bytes);
    if (framing.chunked) {
        Frame body = ChunkedBody(rest, max_body);
        if (body.verdict == Verdict::Partial &&
            rest.size() > max_body + RequestFraming::kMaxHeadBytes) {
            return Refuse(413);
        }
        if (body.verdict == Verdict::Whole) body.length += head_bytes;
        return body;
    }
    if (framing.length > max_body) return Refuse(413);
    if (rest.size() < framing.length) return kWait;
    return {Verdict::Whole, head_bytes + static_cast<size_t>(framing.length), 0, {}};
}

}  // namespace

RequestFraming::Frame RequestFraming::Inspect(std::string_view buffered, size_t max_body) {
    BodyFraming framing;
    std::string_view target;
    size_t at = 0;
    for (bool request_line = true;; request_line = false) {
        const size_t lf = buffered.find('\n', at);
        if (lf == std::string_view::npos || lf >= kMaxHeadBytes) {
            if (!CanStillBeALine(buffered.substr(at, kMaxHeadBytes), request_line)) {
                return Refuse(400);
            }
            return buffered.size() > kMaxHeadBytes ? Refuse(431) : kWait;
        }
        if (lf == at || buffered[lf - 1] != '\r') return Refuse(400);  // a bare LF
        const std::string_view line = buffered.substr(at, lf - 1 - at);
        at = lf + 1;
        if (request_line) {
            if (!IsRequestLine(line)) return Refuse(400);
            target = line.substr(line.find(' ') + 1);
            target = target.substr(0, target.rfind(' '));
        } else if (line.empty()) {
            Frame frame = Body(buffered, at, framing, max_body);
            if (frame.verdict == Verdict::Whole) frame.target = target;
            return frame;
        } else if (!ReadHeaderLine(line, framing)) {
            return Refuse(400);
        }
    }
}

}  // namespace upend::leaderboard

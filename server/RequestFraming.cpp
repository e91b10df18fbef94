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

}  // namespace

bool RequestFraming::IsWhole(std::string_view buffered, size_t max_body) {
    const size_t head_end = buffered.find("\r\n\r\n");
    if (head_end == std::string_view::npos) return buffered.size() > kMaxHeadBytes;

    uint64_t body = 0;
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
        if (EqualsIgnoringCase(name, "transfer-encoding") || EqualsIgnoringCase(name, "expect")) {
            return true;
        }
        if (EqualsIgnoringCase(name, "content-length")) {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), body);
            if (ec != std::errc() || end != value.data() + value.size()) return true;
        }
    }
    if (body > max_body) return true;
    return buffered.size() - (head_end + 4) >= body;
}

}  // namespace upend::leaderboard

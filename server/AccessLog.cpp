/*
 * Builds one access-log line per request and writes it to a stdio stream. Client text is first
 * made printable, then joined with the numbers, and the UTC time goes in front just before the
 * write.
 */
#include "AccessLog.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace upend::leaderboard {
namespace {

constexpr size_t kMaxFieldBytes = 200;

// Request lines come from the client: bytes outside printable ASCII are escaped so no one can
// forge log lines, and long ones are cut.
std::string Printable(std::string_view text) {
    // A lone dash keeps the number of columns the same when a field is empty.
    if (text.empty()) return "-";
    std::string out;
    for (unsigned char c : text.substr(0, kMaxFieldBytes)) {
        // Space is escaped too, since it separates the columns, and so is the backslash, so that a
        // literal one can't pass for an escape: "a b" becomes "a\x20b".
        if (c > 0x20 && c < 0x7F && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            out += fmt::format("\\x{:02x}", c);
        }
    }
    // The cut counts input bytes, so 200 escaped bytes can still fill 800 characters before the
    // dots.
    if (text.size() > kMaxFieldBytes) out += "...";
    return out;
}

std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03d}Z", text, millis);
}

}  // namespace

std::string AccessLog::Format(std::string_view address, std::string_view method,
                              std::string_view path, int status, size_t bytes, int64_t micros) {
    return fmt::format("{} {} {} {} {} {}us", Printable(address), Printable(method),
                       Printable(path), status, bytes, micros);
}

void AccessLog::Write(std::string_view address, std::string_view method, std::string_view path,
                      int status, size_t bytes, int64_t micros) const {
    if (!out_) return;
    const std::string line =
        fmt::format("{} {}\n", Now(), Format(address, method, path, status, bytes, micros));
    // One call for the whole line keeps lines from different threads from mixing.
    std::fwrite(line.data(), 1, line.size(), out_);
}

}  // namespace upend::leaderboard

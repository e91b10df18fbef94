/*
 * Splits HOST:PORT texts into a host and a checked port, and comma lists into several of these;
 * the first bad item throws, so no partial list is returned.
 */
#include "RedisAddress.h"

#include <charconv>
#include <stdexcept>

namespace upend::leaderboard {

RedisAddress RedisAddress::Parse(std::string_view text, std::string_view flag) {
    const auto refuse = [&] {
        return std::invalid_argument(std::string(flag) + " wants HOST:PORT, got '" +
                                     std::string(text) + "'");
    };
    // The last colon separates the port, so "[::1]:6379" gives "[::1]" and "6379".
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) throw refuse();
    std::string_view host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    const std::string_view port_text = text.substr(colon + 1);
    int port = 0;
    // Parsing must end exactly at the text's end: "6379x" stops early and is refused.
    const auto [end, ec] =
        std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    if (host.empty() || port_text.empty() || ec != std::errc() ||
        end != port_text.data() + port_text.size() || port < 1 || port > 65535) {
        throw refuse();
    }
    return RedisAddress{std::string(host), port};
}

std::vector<RedisAddress> RedisAddress::ParseList(std::string_view text, std::string_view flag) {
    std::vector<RedisAddress> list;
    size_t start = 0;
    for (;;) {
        // Without a further comma the length runs past the end and substr clips it. An empty item,
        // as after a trailing comma, is refused by Parse.
        const size_t comma = text.find(',', start);
        list.push_back(Parse(text.substr(start, comma - start), flag));
        if (comma == std::string_view::npos) return list;
        start = comma + 1;
    }
}

}  // namespace upend::leaderboard

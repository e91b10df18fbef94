// RedisAddress: where a Redis server or a Sentinel listens, as given on the command line
// ("HOST:PORT", or "[v6]:PORT"), and the list form "HOST:PORT,HOST:PORT" of --redis-sentinel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace upend::leaderboard {

struct RedisAddress {
    std::string host;
    int port = 0;

    bool operator==(const RedisAddress&) const = default;
    std::string ToString() const { return host + ":" + std::to_string(port); }

    // Throws std::invalid_argument naming flag and the text when it is not HOST:PORT.
    static RedisAddress Parse(std::string_view text, std::string_view flag);
    static std::vector<RedisAddress> ParseList(std::string_view text, std::string_view flag);
};

}  // namespace upend::leaderboard

// OperatorOptions: the settings an operator adds to a running service beyond the protocol's:
// a score ceiling for moderation and who may reach /healthz and /metrics. Part of
// ServerConfig; filled from the command line by OperatorFlags.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace upend::leaderboard {

struct OperatorOptions {
    // Uploads above this score are refused with 400 (--max-score); none by default, as the
    // game's protocol sets none.
    std::optional<int32_t> max_score;
    // CIDR blocks allowed to reach /healthz and /metrics (--admin-from).
    std::vector<std::string> admin_from = {"127.0.0.0/8", "::1/128"};
};

}  // namespace upend::leaderboard

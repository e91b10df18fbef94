// SentinelResolver: finds the current Redis primary through Redis Sentinel. Asks the sentinels
// in the order given (SENTINEL get-master-addr-by-name), and trusts an answer only once the
// server it names says it is a primary (ROLE): a sentinel that is down, answers nonsense or
// still names a demoted primary is passed over for the next. Holds no connection between
// calls; const and thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RedisAddress.h"

namespace upend::leaderboard {

class SentinelResolver {
public:
    SentinelResolver(std::vector<RedisAddress> sentinels, std::string master_name);

    // The primary, from the first sentinel whose answer checks out. Throws StoreError naming
    // each sentinel's failure when none does.
    RedisAddress Primary() const;

    std::string Describe() const;

private:
    // The primary sentinel names, or nothing with why set.
    std::optional<RedisAddress> Ask(const RedisAddress& sentinel, std::string& why) const;
    // True when the server at address answers ROLE as a primary ("master").
    static bool IsPrimary(const RedisAddress& address, std::string& why);

    std::vector<RedisAddress> sentinels_;
    std::string master_name_;
};

}  // namespace upend::leaderboard

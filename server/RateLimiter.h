// RateLimiter: a token bucket per client address (uploads per second with a burst).
// Thread-safe; the buckets live in shards, each with its own lock, and buckets that have
// refilled completely are forgotten so the table cannot grow without bound.
#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace upend::leaderboard {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    struct Decision {
        bool allowed = true;
        double retry_after_seconds = 0;  // when refused: until the next token is there
    };

    // rate_per_second <= 0 turns the limit off. burst is the bucket size (at least 1).
    RateLimiter(double rate_per_second, double burst);

    // Takes one token from address's bucket at time now.
    Decision Take(std::string_view address, Clock::time_point now);
    Decision Take(std::string_view address) { return Take(address, Clock::now()); }

    bool enabled() const { return rate_ > 0; }

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
        Clock::time_point last_sweep;
    };
    static constexpr size_t kShards = 32;
    static constexpr size_t kSweepAbove = 4096;  // buckets per shard before idle ones go

    void SweepFull(Shard& shard, Clock::time_point now);

    double rate_;
    double burst_;
    std::array<Shard, kShards> shards_;
};

}  // namespace upend::leaderboard

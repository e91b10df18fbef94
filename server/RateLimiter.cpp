/*
 * Refills each bucket lazily: no timer runs, and Take works out from the time since the address's
 * last call how many tokens have come back. The address's hash picks a shard, whose lock covers
 * both the bucket update and the sweep. SweepFull takes no lock itself and relies on Take holding
 * it.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <functional>

namespace upend::leaderboard {

RateLimiter::RateLimiter(double rate_per_second, double burst)
    : rate_(rate_per_second), burst_(std::max(1.0, burst)) {}

RateLimiter::Decision RateLimiter::Take(std::string_view address, Clock::time_point now) {
    if (rate_ <= 0) return {};
    Shard& shard = shards_[std::hash<std::string_view>{}(address) % kShards];
    std::lock_guard lock(shard.mutex);
    if (shard.buckets.size() > kSweepAbove) SweepFull(shard, now);

    auto [it, inserted] = shard.buckets.try_emplace(std::string(address));
    Bucket& bucket = it->second;
    if (inserted) {
        bucket.tokens = burst_;
    } else {
        // Callers read the clock before taking the lock, so now can precede updated; a negative
        // span counts as zero.
        const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
        bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, elapsed) * rate_);
    }
    bucket.updated = now;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return {};
    }
    // With rate 20 and 0.4 tokens left, the wait is 0.6 / 20 = 0.03 seconds.
    return {false, (1.0 - bucket.tokens) / rate_};
}

void RateLimiter::SweepFull(Shard& shard, Clock::time_point now) {
    // At most once a second: a flood of new addresses must not turn every call into a sweep.
    if (now - shard.last_sweep < std::chrono::seconds(1)) return;
    shard.last_sweep = now;
    const double refill_seconds = burst_ / rate_;
    std::erase_if(shard.buckets, [&](const auto& entry) {
        const double idle = std::chrono::duration<double>(now - entry.second.updated).count();
        return entry.second.tokens + idle * rate_ >= burst_ || idle >= refill_seconds;
    });
}

}  // namespace upend::leaderboard

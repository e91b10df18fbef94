// The per-address token bucket, on a clock the test moves.
#include <gtest/gtest.h>

#include "RateLimiter.h"

namespace upend::leaderboard {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiterTest, AllowsABurstThenTheRate) {
    RateLimiter limiter(2, 3);  // 2 per second, bursts of 3
    const auto t0 = RateLimiter::Clock::time_point{} + 1h;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("a", t0).allowed) << i;
    const auto refused = limiter.Take("a", t0);
    EXPECT_FALSE(refused.allowed);
    EXPECT_NEAR(refused.retry_after_seconds, 0.5, 1e-9);
    EXPECT_TRUE(limiter.Take("b", t0).allowed);  // every address has its own bucket

    EXPECT_FALSE(limiter.Take("a", t0 + 400ms).allowed);
    EXPECT_TRUE(limiter.Take("a", t0 + 600ms).allowed);
    // A long pause refills to the burst, no further.
    const auto later = t0 + 1h;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("a", later).allowed) << i;
    EXPECT_FALSE(limiter.Take("a", later).allowed);
}

TEST(RateLimiterTest, ZeroRateMeansNoLimit) {
    RateLimiter limiter(0, 1);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(limiter.Take("a").allowed);
}

}  // namespace
}  // namespace upend::leaderboard

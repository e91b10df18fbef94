// Metrics: the service's counters and latency histograms, rendered in Prometheus' text
// exposition format for GET /metrics. One instance for the process (Metrics::Global()); the
// HTTP layer, the rate limit, the reply cache and the store report to it through the plain
// functions below, which are lock-free (relaxed atomics), so reporting costs a few
// nanoseconds on the request path. Labels come from fixed sets (routes, statuses 100 to 599,
// store operations), never from request bytes, so no client can grow the output.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace upend::leaderboard {

class Metrics {
public:
    enum class Route { Upload, Download, Healthz, Metrics, Other, Unframed, kCount };
    enum class StoreOp { Submit, Top, Revision, Remove, Check, kCount };

    static Metrics& Global();

    // The route a request path counts under ("-" or empty: a request refused before it could
    // be parsed).
    static Route RouteOf(std::string_view path);

    // A reply went out: its route, status and the seconds from its first byte to the reply.
    void RequestAnswered(Route route, int status, double seconds);
    void ConnectionOpened();
    void ConnectionClosed();
    // An idle connection closed to make room for a new one past a cap.
    void ConnectionShed();
    // A new connection closed at once: a cap was reached and none was idle.
    void ConnectionRefused();
    void UploadRateLimited();
    void ReplyCacheHit();
    void ReplyCacheMiss();
    void StoreRoundTrip(StoreOp op, double seconds, bool failed);
    // The Redis store connected to another primary than before (a fail-over followed).
    void PrimaryChanged();

    // Everything, in the text exposition format (version 0.0.4).
    std::string Render() const;

private:
    static constexpr std::array<double, 14> kBuckets = {
        0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 5};
    static constexpr int kMinStatus = 100, kMaxStatus = 599;

    struct Histogram {
        std::array<std::atomic<uint64_t>, kBuckets.size() + 1> counts{};  // the last: +Inf
        std::atomic<uint64_t> sum_nanos{0};
        void Observe(double seconds);
    };
    struct RouteCounts {
        std::array<std::atomic<uint64_t>, kMaxStatus - kMinStatus + 2> by_status{};  // last: other
        Histogram latency;
    };
    struct StoreCounts {
        std::atomic<uint64_t> errors{0};
        Histogram latency;
    };

    static size_t StatusSlot(int status);
    static void RenderHistogram(std::string& out, std::string_view name, std::string_view labels,
                                const Histogram& histogram);

    std::array<RouteCounts, static_cast<size_t>(Route::kCount)> routes_{};
    std::array<StoreCounts, static_cast<size_t>(StoreOp::kCount)> store_{};
    std::atomic<int64_t> connections_open_{0};
    std::atomic<uint64_t> connections_opened_{0}, connections_shed_{0}, connections_refused_{0};
    std::atomic<uint64_t> uploads_rate_limited_{0};
    std::atomic<uint64_t> cache_hits_{0}, cache_misses_{0};
    std::atomic<uint64_t> primary_changes_{0};
};

}  // namespace upend::leaderboard

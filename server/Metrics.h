// Metrics: the service's counters and latency histograms, rendered in Prometheus' text
// exposition format for GET /metrics. One instance for the process (Metrics::Global()); the
// HTTP layer (each reply), the rate limit, the reply cache and the store report to it through
// the plain functions below, which are lock-free (relaxed atomics), so reporting costs a few
// nanoseconds on the request path. What the transport counts itself (connections, refused and
// cut-off requests: HttpCounters) is not counted here again but read when rendering. Labels come
// from fixed sets (routes, statuses 100 to 599, store operations), never from request bytes, so no
// client can grow the output.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "HttpCounters.h"

namespace upend::leaderboard {

// The transport's own figures (HttpCounters and the connections open), read as metrics render.
struct TransportFigures {
    uint64_t connections_accepted = 0;
    uint64_t connections_shed = 0;     // idle ones closed to make room past a cap
    uint64_t connections_refused = 0;  // closed at once: a cap reached and none idle
    uint64_t requests_refused = 0;     // unframeable (400, 413, 431, 501)
    uint64_t requests_cut_off = 0;     // too slow to arrive (408)
    size_t connections_open = 0;
};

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
    void UploadRateLimited();
    void ReplyCacheHit();
    void ReplyCacheMiss();
    void StoreRoundTrip(StoreOp op, double seconds, bool failed);
    // The Redis store connected to another primary than before (a fail-over followed).
    void PrimaryChanged();

    using Transport = TransportFigures;
    static Transport Read(const HttpCounters& counters, size_t open_connections);

    // Everything, in the text exposition format (version 0.0.4).
    std::string Render(const Transport& transport = {}) const;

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
    std::atomic<uint64_t> uploads_rate_limited_{0};
    std::atomic<uint64_t> cache_hits_{0}, cache_misses_{0};
    std::atomic<uint64_t> primary_changes_{0};
};

}  // namespace upend::leaderboard

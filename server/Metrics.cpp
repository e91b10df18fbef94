/*
 * Counts requests, store operations and cache results in process-wide atomics and renders them as
 * Prometheus text. Serving and store code add to the counters without a lock; a scrape passes in
 * the transport's own figures, taken with Read, and Render writes them beside the counters held
 * here. Durations go into one bucket each when observed and are summed into cumulative buckets
 * only when rendered. The figures in one scrape are read one after another, so they need not all
 * belong to the same instant.
 */
#include "Metrics.h"

#include <fmt/format.h>

#include <cmath>

namespace upend::leaderboard {
namespace {

// Indexed by the Route value, so the order must match the enum. A name too many does not compile,
// but one too few leaves a null pointer at the end. The same holds for kOpNames and StoreOp.
constexpr std::array<const char*, static_cast<size_t>(Metrics::Route::kCount)> kRouteNames = {
    "upload", "download", "healthz", "metrics", "other", "unframed"};
constexpr std::array<const char*, static_cast<size_t>(Metrics::StoreOp::kCount)> kOpNames = {
    "submit", "top", "revision", "remove", "check"};

// Enough for counters: each add is atomic and no other data is published through them. It gives no
// order between two counters.
constexpr auto kRelaxed = std::memory_order_relaxed;

// Written once for each metric, before its samples, as the text format expects.
void Header(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
    out += fmt::format("# HELP {} {}\n# TYPE {} {}\n", name, help, name, type);
}

// Without labels the braces are left out too. Labels go in as given: the callers here build them
// from the name tables, status numbers and bucket bounds, none of which need escaping.
void Sample(std::string& out, std::string_view name, std::string_view labels, double value) {
    out += fmt::format("{}{}{}{} {}\n", name, labels.empty() ? "" : "{", labels,
                       labels.empty() ? "" : "}", value);
}

}  // namespace

Metrics& Metrics::Global() {
    // Built at the first call; the language makes that safe when several threads arrive together.
    static Metrics metrics;
    return metrics;
}

// The two form paths repeat LeaderboardServer's constants and must change with them, or those
// requests would be counted as "other". Unknown paths share one value, so clients asking for
// random paths cannot add new series.
Metrics::Route Metrics::RouteOf(std::string_view path) {
    if (path == "/databases/General/UpdateScoresGeneric.php") return Route::Upload;
    if (path == "/databases/General/DownloadScoresGeneric.php") return Route::Download;
    if (path == "/healthz") return Route::Healthz;
    if (path == "/metrics") return Route::Metrics;
    // "-" is what the transport passes for a request it could not parse.
    if (path.empty() || path == "-") return Route::Unframed;
    return Route::Other;
}

void Metrics::Histogram::Observe(double seconds) {
    // Written as a negated test because each comparison with NaN is false: a plain "seconds < 0"
    // would let NaN through to the rounding below.
    if (!(seconds >= 0)) seconds = 0;  // NaN or a clock step back
    // Finds the first bound not below the value; a value equal to a bound belongs to that bucket,
    // as "le" means less than or equal. Past the last bound, slot ends at kBuckets.size(), the
    // +Inf slot, so counts needs one slot more than there are bounds.
    size_t slot = 0;
    while (slot < kBuckets.size() && seconds > kBuckets[slot]) ++slot;
    counts[slot].fetch_add(1, kRelaxed);
    // The sum is kept in whole nanoseconds so that an integer add is enough: 0.0025 s adds
    // 2,500,000, and RenderHistogram divides by 1e9 to get seconds back.
    sum_nanos.fetch_add(static_cast<uint64_t>(std::llround(seconds * 1e9)), kRelaxed);
}

// kMinStatus maps to slot 0 and kMaxStatus to the last regular slot. Everything outside the range
// shares one slot after it, so an odd status cannot index past the array; Render labels that slot
// "other".
size_t Metrics::StatusSlot(int status) {
    if (status < kMinStatus || status > kMaxStatus) return kMaxStatus - kMinStatus + 1;
    return static_cast<size_t>(status - kMinStatus);
}

void Metrics::RequestAnswered(Route route, int status, double seconds) {
    RouteCounts& counts = routes_[static_cast<size_t>(route)];
    counts.by_status[StatusSlot(status)].fetch_add(1, kRelaxed);
    counts.latency.Observe(seconds);
}

// Takes the open connections as an argument because they are a current level, not one of the
// running counters.
Metrics::Transport Metrics::Read(const HttpCounters& counters, size_t open_connections) {
    Transport figures;
    figures.connections_accepted = counters.connections_accepted.load(kRelaxed);
    figures.connections_shed = counters.connections_shed.load(kRelaxed);
    figures.connections_refused = counters.connections_refused.load(kRelaxed);
    figures.requests_refused = counters.requests_refused.load(kRelaxed);
    figures.requests_cut_off = counters.requests_cut_off.load(kRelaxed);
    figures.connections_open = open_connections;
    return figures;
}
void Metrics::UploadRateLimited() { uploads_rate_limited_.fetch_add(1, kRelaxed); }
void Metrics::ReplyCacheHit() { cache_hits_.fetch_add(1, kRelaxed); }
void Metrics::ReplyCacheMiss() { cache_misses_.fetch_add(1, kRelaxed); }
void Metrics::PrimaryChanged() { primary_changes_.fetch_add(1, kRelaxed); }

// Failed operations are timed as well, so the histogram's count covers all attempts and the errors
// are a part of it.
void Metrics::StoreRoundTrip(StoreOp op, double seconds, bool failed) {
    StoreCounts& counts = store_[static_cast<size_t>(op)];
    counts.latency.Observe(seconds);
    if (failed) counts.errors.fetch_add(1, kRelaxed);
}

void Metrics::RenderHistogram(std::string& out, std::string_view name, std::string_view labels,
                              const Histogram& histogram) {
    // Observe fills one slot for each value, while the format wants each bucket to include the
    // smaller ones: slots of 3, 2, 0 and 1 are written as 3, 5, 5 and 6.
    uint64_t cumulative = 0;
    // The comma belongs to the prefix, so a histogram without labels does not get a stray one
    // before "le".
    const std::string prefix = labels.empty() ? std::string() : std::string(labels) + ",";
    for (size_t i = 0; i < histogram.counts.size(); ++i) {
        cumulative += histogram.counts[i].load(kRelaxed);
        const std::string le = i < kBuckets.size() ? fmt::format("{}", kBuckets[i]) : "+Inf";
        Sample(out, std::string(name) + "_bucket", prefix + "le=\"" + le + "\"",
               static_cast<double>(cumulative));
    }
    Sample(out, std::string(name) + "_sum", labels,
           static_cast<double>(histogram.sum_nanos.load(kRelaxed)) / 1e9);
    // Uses the running total rather than a second read, so _count equals the +Inf bucket even
    // while other threads are observing.
    Sample(out, std::string(name) + "_count", labels, static_cast<double>(cumulative));
}

std::string Metrics::Render(const Transport& transport) const {
    std::string out;
    Header(out, "upend_http_requests_total", "counter", "Replies sent, by route and status.");
    for (size_t r = 0; r < routes_.size(); ++r) {
        for (size_t s = 0; s < routes_[r].by_status.size(); ++s) {
            const uint64_t count = routes_[r].by_status[s].load(kRelaxed);
            // Only statuses seen so far are written; otherwise each route would list the whole
            // status range at every scrape.
            if (count == 0) continue;
            // The reverse of StatusSlot: the slot number plus kMinStatus is the status, and the
            // one slot past kMaxStatus holds the rest.
            const std::string status = s + kMinStatus <= kMaxStatus ? std::to_string(s + kMinStatus)
                                                                    : std::string("other");
            Sample(out, "upend_http_requests_total",
                   fmt::format("route=\"{}\",status=\"{}\"", kRouteNames[r], status),
                   static_cast<double>(count));
        }
    }
    Header(out, "upend_http_request_duration_seconds", "histogram",
           "Seconds from a request's first byte to its reply, by route.");
    for (size_t r = 0; r < routes_.size(); ++r) {
        RenderHistogram(out, "upend_http_request_duration_seconds",
                        fmt::format("route=\"{}\"", kRouteNames[r]), routes_[r].latency);
    }
    // From here to the requests cut off, the figures come from the argument: the transport keeps
    // those counters, not this object.
    Header(out, "upend_connections_open", "gauge", "Client connections open now.");
    Sample(out, "upend_connections_open", "", static_cast<double>(transport.connections_open));
    Header(out, "upend_connections_opened_total", "counter", "Client connections admitted.");
    Sample(out, "upend_connections_opened_total", "",
           static_cast<double>(transport.connections_accepted));
    Header(out, "upend_connections_shed_total", "counter",
           "Idle connections closed to make room past a connection cap.");
    Sample(out, "upend_connections_shed_total", "",
           static_cast<double>(transport.connections_shed));
    Header(out, "upend_connections_refused_total", "counter",
           "New connections closed at once: a cap reached and none idle.");
    Sample(out, "upend_connections_refused_total", "",
           static_cast<double>(transport.connections_refused));
    Header(out, "upend_http_requests_refused_total", "counter",
           "Requests refused before they could be parsed (400, 413, 431, 501).");
    Sample(out, "upend_http_requests_refused_total", "",
           static_cast<double>(transport.requests_refused));
    Header(out, "upend_http_requests_cut_off_total", "counter",
           "Requests cut off for arriving too slowly (408).");
    Sample(out, "upend_http_requests_cut_off_total", "",
           static_cast<double>(transport.requests_cut_off));
    Header(out, "upend_uploads_rate_limited_total", "counter",
           "Uploads refused with 429 by the per-address rate limit.");
    Sample(out, "upend_uploads_rate_limited_total", "",
           static_cast<double>(uploads_rate_limited_.load(kRelaxed)));
    Header(out, "upend_reply_cache_hits_total", "counter",
           "Downloads answered from the rendered reply.");
    Sample(out, "upend_reply_cache_hits_total", "",
           static_cast<double>(cache_hits_.load(kRelaxed)));
    Header(out, "upend_reply_cache_misses_total", "counter",
           "Downloads that read the ranking from the store.");
    Sample(out, "upend_reply_cache_misses_total", "",
           static_cast<double>(cache_misses_.load(kRelaxed)));
    Header(out, "upend_store_errors_total", "counter", "Store operations that failed, by op.");
    // Unlike the statuses above, zeros are written here, so each operation's error series exists
    // before its first failure and a rise from 0 can be seen.
    for (size_t o = 0; o < store_.size(); ++o) {
        Sample(out, "upend_store_errors_total", fmt::format("op=\"{}\"", kOpNames[o]),
               static_cast<double>(store_[o].errors.load(kRelaxed)));
    }
    Header(out, "upend_store_operation_seconds", "histogram",
           "Seconds per store operation (a Redis round trip; an SQLite query or commit).");
    for (size_t o = 0; o < store_.size(); ++o) {
        RenderHistogram(out, "upend_store_operation_seconds", fmt::format("op=\"{}\"", kOpNames[o]),
                        store_[o].latency);
    }
    Header(out, "upend_redis_primary_changes_total", "counter",
           "Times the Redis store moved to another primary (fail-overs followed).");
    Sample(out, "upend_redis_primary_changes_total", "",
           static_cast<double>(primary_changes_.load(kRelaxed)));
    return out;
}

}  // namespace upend::leaderboard

/*
 * Forwards store operations to the wrapped store and records how long each took and whether it
 * failed. Calls that finish before returning go through one timing helper, which reports a
 * StoreError and lets it travel on to the caller. The callback form of submit is measured in its
 * callback instead, because its outcome is known only there.
 */
#include "MeteredScoreStore.h"

#include <chrono>

namespace upend::leaderboard {

// Defined in this source file, so only code here can use it. Each call leaves one sample, on
// success or on StoreError; any other exception passes through without one.
template <typename Call>
auto MeteredScoreStore::Timed(Metrics::StoreOp op, Call&& call) -> decltype(call()) {
    // The steady clock cannot be set back, so a change of the system time does not distort the
    // figure.
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    try {
        // A void call such as Check has no result to hold in a variable, so it needs a branch of
        // its own.
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            Metrics::Global().StoreRoundTrip(op, seconds(), false);
        } else {
            auto result = call();
            Metrics::Global().StoreRoundTrip(op, seconds(), false);
            return result;
        }
    } catch (const StoreError&) {
        Metrics::Global().StoreRoundTrip(op, seconds(), true);
        // Rethrows the same exception: measuring must not hide the failure from the caller.
        throw;
    }
}

bool MeteredScoreStore::Submit(std::string_view table, std::string_view name, int32_t score) {
    return Timed(Metrics::StoreOp::Submit, [&] { return inner_->Submit(table, name, score); });
}

// Timed would stop the clock when the inner call returns, which may be before the commit. The
// start time is copied into the callback because this frame may be gone by then. Going straight to
// the inner store also keeps Submit above from counting the same upload twice.
void MeteredScoreStore::SubmitThen(std::string_view table, std::string_view name, int32_t score,
                                   Submitted done) {
    const auto start = std::chrono::steady_clock::now();
    inner_->SubmitThen(table, name, score,
                       [start, done = std::move(done)](bool changed, const std::string& error) {
                           const std::chrono::duration<double> took =
                               std::chrono::steady_clock::now() - start;
                           // Recorded before done runs, so the time spent sending the reply is not
                           // charged to the store.
                           Metrics::Global().StoreRoundTrip(Metrics::StoreOp::Submit, took.count(),
                                                            !error.empty());
                           done(changed, error);
                       });
}

std::vector<ScoreEntry> MeteredScoreStore::Top(std::string_view table, int limit) {
    return Timed(Metrics::StoreOp::Top, [&] { return inner_->Top(table, limit); });
}

bool MeteredScoreStore::Remove(std::string_view table, std::string_view name) {
    return Timed(Metrics::StoreOp::Remove, [&] { return inner_->Remove(table, name); });
}

void MeteredScoreStore::Check() {
    Timed(Metrics::StoreOp::Check, [&] { inner_->Check(); });
}

uint64_t MeteredScoreStore::Revision(std::string_view table) {
    return Timed(Metrics::StoreOp::Revision, [&] { return inner_->Revision(table); });
}

}  // namespace upend::leaderboard

// MeteredScoreStore: a ScoreStore that passes every call to the store it owns and reports
// its time and its failures to Metrics (upend_store_*). The server wraps whatever store it
// is given, so both stores are measured the same way.
#pragma once

#include <memory>

#include "Metrics.h"
#include "ScoreStore.h"

namespace upend::leaderboard {

class MeteredScoreStore : public ScoreStore {
public:
    explicit MeteredScoreStore(std::unique_ptr<ScoreStore> inner) : inner_(std::move(inner)) {}

    bool Submit(std::string_view table, std::string_view name, int32_t score) override;
    // The inner store's own (SQLite's is answered from its writer's commit), timed from the
    // call to the answer.
    void SubmitThen(std::string_view table, std::string_view name, int32_t score,
                    Submitted done) override;
    bool SubmitsWithoutWaiting() const override { return inner_->SubmitsWithoutWaiting(); }
    std::vector<ScoreEntry> Top(std::string_view table, int limit) override;
    bool Remove(std::string_view table, std::string_view name) override;
    void Check() override;
    uint64_t Revision(std::string_view table) override;
    std::string Describe() const override { return inner_->Describe(); }

private:
    template <typename Call>
    auto Timed(Metrics::StoreOp op, Call&& call) -> decltype(call());

    std::unique_ptr<ScoreStore> inner_;
};

}  // namespace upend::leaderboard

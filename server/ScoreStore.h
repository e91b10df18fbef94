// ScoreStore: where the leaderboard keeps each name's best score per table.
// The service owns one store for its whole life; every method may be called from many request
// threads at once. Failures of the storage itself are thrown as StoreError.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace upend::leaderboard {

struct ScoreEntry {
    std::string name;
    int32_t score = 0;

    bool operator==(const ScoreEntry&) const = default;
};

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Keeps score as name's best in table when it beats the best so far (or is the first).
    // An equal score changes nothing, so the name keeps the place it reached first.
    // Returns true when the table changed. The change is committed before this returns.
    virtual bool Submit(std::string_view table, std::string_view name, int32_t score) = 0;

    // Told when an upload is committed (changed as Submit returns it) or failed (error set).
    using Submitted = std::function<void(bool changed, const std::string& error)>;
    // Submit without holding the caller's thread where the store can: done runs once, on a
    // thread of the store's, when the upload is committed or failed. By default it is Submit,
    // done called before this returns.
    virtual void SubmitThen(std::string_view table, std::string_view name, int32_t score,
                            Submitted done) {
        bool changed = false;
        try {
            changed = Submit(table, name, score);
        } catch (const StoreError& error) {
            return done(false, error.what());
        }
        done(changed, {});
    }
    // True when SubmitThen returns at once (it does not wait for the store itself).
    virtual bool SubmitsWithoutWaiting() const { return false; }

    // The best entries of table, at most limit: score descending, ties by the moment the score
    // was reached, earlier first.
    virtual std::vector<ScoreEntry> Top(std::string_view table, int limit) = 0;

    // Removes name's entry from table (moderation). Returns true when there was one. The
    // change is committed, and seen by reply caches (Revision moves), before this returns.
    virtual bool Remove(std::string_view table, std::string_view name) = 0;

    // Returns when the store answers; throws StoreError when it does not (the health probe).
    virtual void Check() = 0;

    // A number that differs whenever Top(table) may have changed since it was last read.
    // Lets a cache of rendered replies check itself without reading the ranking.
    virtual uint64_t Revision(std::string_view table) = 0;

    // A short description for the start-up log ("sqlite leaderboard.db", "redis host:port").
    virtual std::string Describe() const = 0;
};

}  // namespace upend::leaderboard

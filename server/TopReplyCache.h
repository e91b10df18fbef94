// TopReplyCache: the rendered download reply ("name:score|name:score") per table, kept until
// the store's revision for that table moves. Any cantPost is served from one rendering by
// cutting it after the wanted entry. Owned by the server; borrows the store, which must
// outlive it. Thread-safe: hits share the rendering, one request at a time rebuilds it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ScoreStore.h"

namespace upend::leaderboard {

class TopReplyCache {
public:
    explicit TopReplyCache(ScoreStore& store) : store_(store) {}

    // The reply for the best `count` entries of table (count >= 1). Throws StoreError.
    std::string Reply(const std::string& table, int count);

    // The reply grammar: entries name ":" score, separated by "|"; nothing for no entries.
    static std::string Render(const std::vector<ScoreEntry>& entries);

private:
    // Depth read from the store at least, so small and large cantPost share one rendering.
    static constexpr int kMinDepth = 100;

    struct Rendering {
        uint64_t revision = 0;
        int depth = 0;             // entries asked of the store
        std::string text;          // every entry read, rendered
        std::vector<size_t> ends;  // ends[i]: length of the reply holding entries 0..i
    };
    struct Slot {
        std::mutex rebuild;  // one rebuild per table at a time; others wait and reuse it
        std::mutex current_mutex;
        std::shared_ptr<const Rendering> current;
    };

    static bool Serves(const Rendering& rendering, uint64_t revision, int count);
    static std::string Cut(const Rendering& rendering, int count);
    Slot& SlotFor(const std::string& table);

    ScoreStore& store_;
    std::mutex slots_mutex_;
    std::map<std::string, std::unique_ptr<Slot>, std::less<>> slots_;
};

}  // namespace upend::leaderboard

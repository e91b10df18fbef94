#include "TopReplyCache.h"

#include <algorithm>

#include "Metrics.h"

namespace upend::leaderboard {
namespace {

void AppendEntry(std::string& text, const ScoreEntry& entry) {
    if (!text.empty()) text.push_back('|');
    text.append(entry.name);
    text.push_back(':');
    text.append(std::to_string(entry.score));
}

}  // namespace

std::string TopReplyCache::Render(const std::vector<ScoreEntry>& entries) {
    std::string text;
    for (const ScoreEntry& entry : entries) AppendEntry(text, entry);
    return text;
}

bool TopReplyCache::Serves(const Rendering& rendering, uint64_t revision, int count) {
    if (rendering.revision != revision) return false;
    // Enough entries rendered, or the store had fewer than asked: the table holds no more.
    return count <= static_cast<int>(rendering.ends.size()) ||
           static_cast<int>(rendering.ends.size()) < rendering.depth;
}

std::string TopReplyCache::Cut(const Rendering& rendering, int count) {
    const size_t entries = std::min(static_cast<size_t>(count), rendering.ends.size());
    if (entries == 0) return {};
    return rendering.text.substr(0, rendering.ends[entries - 1]);
}

TopReplyCache::Slot& TopReplyCache::SlotFor(const std::string& table) {
    std::lock_guard lock(slots_mutex_);
    auto& slot = slots_[table];
    if (!slot) slot = std::make_unique<Slot>();
    return *slot;
}

std::string TopReplyCache::Reply(const std::string& table, int count) {
    Slot& slot = SlotFor(table);
    // The revision is read before the ranking: a write landing in between leaves a rendering
    // labelled older than its contents, which the next request simply rebuilds.
    const uint64_t revision = store_.Revision(table);
    auto current = [&] {
        std::lock_guard lock(slot.current_mutex);
        return slot.current;
    };
    if (auto rendering = current(); rendering && Serves(*rendering, revision, count)) {
        Metrics::Global().ReplyCacheHit();  // metrics
        return Cut(*rendering, count);
    }
    Metrics::Global().ReplyCacheMiss();  // metrics: this request reads or waits for a rebuild

    std::lock_guard rebuild(slot.rebuild);
    // Whoever rebuilt while this request waited may have read a newer revision.
    const uint64_t latest = store_.Revision(table);
    auto previous = current();
    if (previous && Serves(*previous, latest, count)) return Cut(*previous, count);

    auto fresh = std::make_shared<Rendering>();
    fresh->revision = latest;
    fresh->depth = std::max({count, kMinDepth, previous ? previous->depth : 0});
    const std::vector<ScoreEntry> entries = store_.Top(table, fresh->depth);
    fresh->ends.reserve(entries.size());
    for (const ScoreEntry& entry : entries) {
        AppendEntry(fresh->text, entry);
        fresh->ends.push_back(fresh->text.size());
    }
    {
        std::lock_guard lock(slot.current_mutex);
        slot.current = fresh;
    }
    return Cut(*fresh, count);
}

}  // namespace upend::leaderboard

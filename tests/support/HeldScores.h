// Test helper: the leaderboard client's class-wide table (HighscoreManager::hsNames and hsScores,
// which outlive a scene's reload) set from a list of (name, score) pairs in one call.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/online/HighscoreManager.h"

namespace testing_support {

using ScoresTable = std::vector<std::pair<std::string, int32_t>>;

// Makes `table` the table the client holds, best first as given.
inline void HoldTable(const ScoresTable& table) {
    HighscoreManager::hsNames.clear();
    HighscoreManager::hsScores.clear();
    for (const auto& [name, score] : table) {
        HighscoreManager::hsNames.push_back(name);
        HighscoreManager::hsScores.push_back(score);
    }
}

}  // namespace testing_support

// PLACEHOLDER (to be replaced by the full leaderboard client).
#include "game/online/HighscoreManager.h"

HighscoreManager* HighscoreManager::_instance = nullptr;
HighscoresDisplay* HighscoreManager::hsDisplay = nullptr;
std::vector<std::string> HighscoreManager::hsNames;
std::vector<int32_t> HighscoreManager::hsScores;

HighscoreManager::~HighscoreManager() {
    if (_instance == this) _instance = nullptr;
}
void HighscoreManager::Awake() { _instance = this; }
void HighscoreManager::UploadScore(const std::string&, int32_t, const std::string&) {}

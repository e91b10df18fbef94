#include "game/online/HighscoresDisplay.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "game/online/HighscoreManager.h"

namespace {

// Fills formatoScore in one pass: "{0}" takes the score, "{1}" the name. A name that itself
// holds "{0}" or "{1}" is copied as it is.
std::string FormatLine(std::string_view format, int32_t score, const std::string& name) {
    std::string line;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            line += std::to_string(score);
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            line += name;
            i += 2;
        } else {
            line.push_back(format[i]);
        }
    }
    return line;
}

// Every text of an active object, depth first, a parent before its children.
void CollectTexts(const engine::Object& object, std::vector<engine::UiText*>& into) {
    if (!object.activeInHierarchy()) return;  // nothing below an inactive object is active
    for (const auto& component : object.components())
        if (auto* text = dynamic_cast<engine::UiText*>(component.get())) into.push_back(text);
    for (const engine::Object* child : object.children()) CollectTexts(*child, into);
}

}  // namespace

HighscoresDisplay::~HighscoresDisplay() {
    if (HighscoreManager::hsDisplay == this) HighscoreManager::hsDisplay = nullptr;
}

void HighscoresDisplay::Start() {
    HighscoreManager::hsDisplay = this;
    entradas.clear();
    if (padreEntradas != nullptr) {
        CollectTexts(*padreEntradas, entradas);
    } else {
        engine::Log::Error("HighscoresDisplay: no parent of the list lines (padreEntradas)");
    }
    // Fetches then ask for exactly as many entries as can be shown.
    if (HighscoreManager::_instance != nullptr)
        HighscoreManager::_instance->cantScores = static_cast<int32_t>(entradas.size());
    FirstDownload();
}

void HighscoresDisplay::OnEnable() {
    if (HighscoreManager::hsNames.empty() && HighscoreManager::_instance != nullptr)
        HighscoreManager::_instance->DownloadScores();
}

void HighscoresDisplay::FirstDownload() {
    if (!HighscoreManager::hsNames.empty()) {
        DisplayScores();
    } else if (HighscoreManager::_instance != nullptr) {
        HighscoreManager::_instance->DownloadScores();
    }
}

// Line i shows entry i as received; the list ends at the first score below 1 and the lines from
// there on keep whatever they showed before.
void HighscoresDisplay::DisplayScores() {
    const auto& names = HighscoreManager::hsNames;
    const auto& scores = HighscoreManager::hsScores;
    const size_t n = std::min({names.size(), scores.size(), entradas.size()});
    for (size_t i = 0; i < n; ++i) {
        if (scores[i] < 1) return;
        entradas[i]->text = FormatLine(formatoScore, scores[i], names[i]);
    }
}

#include "scenes/feedback/ScoresStatus.h"

#include <algorithm>
#include <string>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/UiText.h"
#include "game/online/HighscoreManager.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"

namespace scenes::feedback {
namespace {

constexpr engine::Color kOwnLine{0.85f, 0.38f, 0.0f, 1};

}  // namespace

void ScoresStatus::Update() {
    const size_t shown = ShownEntries();
    const HighscoreManager* client = HighscoreManager::_instance;
    std::string says;
    if (shown == 0) {
        if (client && client->downloading)
            says = "Loading...";
        else if (client && client->hasDownloadedAnything)
            says = "No scores yet";
        else
            says = "Offline";
    }
    status->text = words::Say(words::LanguageFor(runtime().device().language), says);
    status->object().SetActive(!says.empty());
    Highlight(shown);
}

size_t ScoresStatus::ShownEntries() const {
    const auto& names = HighscoreManager::hsNames;
    const auto& scores = HighscoreManager::hsScores;
    const size_t n = std::min({names.size(), scores.size(), lines.size()});
    size_t shown = 0;
    while (shown < n && scores[shown] >= 1) ++shown;
    return shown;
}

void ScoresStatus::Highlight(size_t shown) {
    // Only a nickname of the player's own: every player without one shares the default.
    progress::SavedProgress saved(runtime().store());
    const std::string nick = saved.Get(progress::kNickname);
    const bool ownNick = nick != progress::kNickname.defaultValue;
    int own = -1;
    for (size_t i = 0; i < shown && ownNick; ++i)
        if (HighscoreManager::hsNames[i] == nick) {
            own = static_cast<int>(i);
            break;
        }
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool mine = static_cast<int>(i) == own;
        lines[i]->bold = mine;
        lines[i]->color = mine ? kOwnLine : lineColour;
    }
    highlight->SetActive(own >= 0);
    if (own >= 0) {
        const engine::Vec3 line = lines[static_cast<size_t>(own)]->object().position();
        const engine::Vec3 at = highlight->position();
        highlight->SetPosition({at.x, line.y, at.z});
    }
}

}  // namespace scenes::feedback

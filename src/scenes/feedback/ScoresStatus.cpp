/*
 * Rebuilds the list's wording and marks from HighscoreManager's shared tables and flags on each
 * Update, storing no result between frames. ShownEntries decides first whether there is a list at
 * all; its count picks the status, hides or shows the ranks and bounds the search in Highlight.
 * Highlight's answer then settles whether the player's own best is written out. Offline gates both
 * the look of the key and Retry, so the two follow one rule.
 */
#include "scenes/feedback/ScoresStatus.h"

#include <algorithm>
#include <string>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "game/online/HighscoreManager.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"

namespace scenes::feedback {
namespace {

constexpr engine::Color kOwnLine{0.85f, 0.38f, 0.0f, 1};
constexpr engine::Color kStatusInk{0.36f, 0.40f, 0.50f, 1};

}  // namespace

void ScoresStatus::Update() {
    const size_t shown = ShownEntries();
    const HighscoreManager* client = HighscoreManager::_instance;
    const words::Language language = words::LanguageFor(runtime().device().language);
    std::string says;
    if (shown == 0) {
        if (client && client->downloading)
            says = "Loading...";
        else if (client && client->hasDownloadedAnything)
            says = "No scores yet";
        else
            says = "Offline - tap to retry";
    }
    status->text = words::Say(language, says);
    status->object().parent()->SetActive(!says.empty());  // the key the words lie on
    // Only the offline status is a key: drawn as one, in white on it; the others are words.
    const bool retries = Offline();
    // Only the face goes transparent: the status text hangs under the same parent, so deactivating
    // that would hide the words too.
    statusKey->tint.a = retries ? 1.0f : 0.0f;
    status->color = retries ? engine::Color{1, 1, 1, 1} : kStatusInk;
    status->object().parent()->Get<engine::UiButton>()->interactable = retries;
    // A status is no entry: no rank stands before it.
    for (engine::Object* rank : ranks)
        if (rank) rank->SetActive(shown > 0);
    const bool onList = Highlight(shown);
    const int32_t best = progress::SavedProgress(runtime().store()).Get(progress::kLocalHighscore);
    const bool showBest = shown > 0 && !onList && best > 0;
    ownBest->object().SetActive(showBest);
    if (showBest)
        ownBest->text = words::Fill(words::Say(language, "Your best: {0}"), std::to_string(best));
}

bool ScoresStatus::Offline() const {
    const HighscoreManager* client = HighscoreManager::_instance;
    return ShownEntries() == 0 && client && !client->downloading && !client->hasDownloadedAnything;
}

void ScoresStatus::Retry() {
    // Offline is true only with a client present, which is what allows the dereference; asking
    // again at the tap also stops a second fetch while one is downloading.
    if (Offline()) HighscoreManager::_instance->DownloadScores();
}

size_t ScoresStatus::ShownEntries() const {
    const auto& names = HighscoreManager::hsNames;
    const auto& scores = HighscoreManager::hsScores;
    const size_t n = std::min({names.size(), scores.size(), lines.size()});
    // Scores 50, 20, 0, 7 give 2: the 7 behind the gap is not counted.
    size_t shown = 0;
    while (shown < n && scores[shown] >= 1) ++shown;
    return shown;
}

bool ScoresStatus::Highlight(size_t shown) {
    // Only a nickname of the player's own: every player without one shares the default.
    progress::SavedProgress saved(runtime().store());
    const std::string nick = saved.Get(progress::kNickname);
    const bool ownNick = nick != progress::kNickname.defaultValue;
    int own = -1;
    // With the default nickname the loop never runs and own stays -1; among equal names the
    // highest line wins.
    for (size_t i = 0; i < shown && ownNick; ++i)
        if (HighscoreManager::hsNames[i] == nick) {
            own = static_cast<int>(i);
            break;
        }
    // Every line is restyled, so one marked earlier returns to lineColour when the table changes.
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
    return own >= 0;
}

}  // namespace scenes::feedback

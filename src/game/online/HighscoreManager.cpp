#include "game/online/HighscoreManager.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/online/HighscoresDisplay.h"
#include "game/progress/SavedProgress.h"

HighscoreManager* HighscoreManager::_instance = nullptr;
HighscoresDisplay* HighscoreManager::hsDisplay = nullptr;
std::vector<std::string> HighscoreManager::hsNames;
std::vector<int32_t> HighscoreManager::hsScores;

namespace {

constexpr const char* kHostSetting = "leaderboard.host";
constexpr const char* kNoHostError = "no leaderboard host set";
constexpr const char* kUploadError = "Error subiendo score: ";  // then the status or the cause

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A score as the service writes it: 32-bit signed decimal, white space around it and a leading
// sign allowed. Anything else (letters, nothing, out of range) reads as 0.
int32_t ReadScore(std::string_view text) {
    text = Trim(text);
    // from_chars takes a '-' but not a '+'; a '+' must be followed by a digit ("+-5" is no number).
    if (text.size() > 1 && text.front() == '+' && text[1] >= '0' && text[1] <= '9')
        text.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// The host as configured, without surrounding blanks or a trailing '/' (the paths begin with one).
std::string NormalisedHost(std::string_view host) {
    host = Trim(host);
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    return std::string(host);
}

}  // namespace

HighscoreManager::~HighscoreManager() {
    if (_instance == this) _instance = nullptr;
}

void HighscoreManager::Awake() {
    _instance = this;
    const std::string host = NormalisedHost(runtime().settings().Get(kHostSetting));
    if (host.empty()) return;  // the first exchange reports it
    uploadUrl = host + kUploadPath;
    downloadUrl = host + kDownloadPath;
}

void HighscoreManager::UploadScore(const std::string& username, int32_t score,
                                   const std::string& extraInfo) {
    // No score leaves the device before the player has accepted the privacy policy, however the
    // game was started (a start straight into the game scene never showed the intro's panel).
    if (progress::SavedProgress(runtime().store()).Get(progress::kPrivacyPolicy) == 0) {
        engine::Log::Info(kNotAcceptedLine);
        return;
    }
    if (uploading) return;  // dropped, not queued
    StartRoutine(UploadScoreRutine(username, score, extraInfo));
}

void HighscoreManager::DownloadScores() {
    if (!hasDownloadedAnything) {
        StartRoutine(DownloadScoreRoutine());
        return;
    }
    if (downloading) {
        ShowTable();
        return;
    }
    const double now = runtime().time().realTimeSinceStartup();
    if (now > static_cast<double>(horaUltimaDescarga) + segundosEntreDescargas) {
        StartRoutine(DownloadScoreRoutine());
    } else {
        ShowTable();
    }
}

// Entries are split at '|' (empty pieces dropped); the name runs to the first ':', the score from
// there to the second ':' or the end. A piece with no ':' at all is kept as a name with score 0.
void HighscoreManager::ParseScores(const std::string& downloadedText) {
    std::vector<std::string> names;
    std::vector<int32_t> scores;
    std::string_view rest = downloadedText;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        const std::string_view piece = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        if (piece.empty()) continue;
        const size_t colon = piece.find(':');
        names.emplace_back(piece.substr(0, colon));
        if (colon == std::string_view::npos) {
            scores.push_back(0);
            continue;
        }
        const std::string_view afterName = piece.substr(colon + 1);
        scores.push_back(ReadScore(afterName.substr(0, afterName.find(':'))));
    }
    hsNames = std::move(names);
    hsScores = std::move(scores);
}

engine::Routine HighscoreManager::UploadScoreRutine(std::string username, int32_t score,
                                                    std::string extraInfo) {
    engine::Log::Info("Subiendo score...");
    uploading = true;
    // Held by this frame only: ending the routine early (its scene goes) releases the request.
    const std::shared_ptr<const engine::HttpExchange> exchange =
        Send(uploadUrl, {{tablaPost, tableName},
                         {usernamePost, username},
                         {scorePost, std::to_string(score)},
                         {extraPost, extraInfo}});
    // A request that never answers ends at the HTTP client's total time-out, as a failure, so
    // `uploading` cannot stay set for the rest of the scene.
    co_await engine::WaitForDone<engine::HttpExchange>(exchange);
    uploading = false;  // the reply's body is not read
    // The service answers 200 to a score it took; anything else means the run was not published.
    if (exchange->status != 200)
        engine::Log::Error(kUploadError + (exchange->error.empty()
                                               ? "HTTP " + std::to_string(exchange->status)
                                               : exchange->error));
    StartRoutine(DownloadScoreRoutine());
}

engine::Routine HighscoreManager::DownloadScoreRoutine() {
    engine::Log::Info("Descargando scores...");
    downloading = true;
    horaUltimaDescarga = static_cast<float>(runtime().time().realTimeSinceStartup());
    const std::shared_ptr<const engine::HttpExchange> exchange =
        Send(downloadUrl, {{tablaPost, tableName}, {cantPost, std::to_string(cantScores)}});
    co_await engine::WaitForDone<engine::HttpExchange>(exchange);
    if (exchange->ok) {
        ParseScores(exchange->body);
        if (hsDisplay != nullptr) {
            hsDisplay->DisplayScores();
            hasDownloadedAnything = true;
        }
    } else {
        // Time-outs, refused connections and error statuses all land here; the table stays.
        engine::Log::Error("Error descargando scores: " + exchange->error);
    }
    downloading = false;
}

std::shared_ptr<const engine::HttpExchange> HighscoreManager::Send(
    const std::string& url, const engine::FormFields& fields) {
    if (!url.empty()) return runtime().http().PostForm(url, fields);
    if (!hostErrorLogged_) {
        hostErrorLogged_ = true;
        engine::Log::Error(
            std::string("The leaderboard is off: no leaderboard host set (setting \"") +
            kHostSetting + "\")");
    }
    auto failed = std::make_shared<engine::HttpExchange>();
    failed->done = true;
    failed->error = kNoHostError;
    return failed;
}

void HighscoreManager::ShowTable() {
    if (hsDisplay != nullptr) hsDisplay->DisplayScores();
}

// The leaderboard client: uploads every finished run, fetches the world table after each upload
// and on request (at most once per 180 s once a table is held), and hands it to the list view.
// The table and the registrations are process-wide; the client itself lives with its scene, and
// its routines (with their exchanges) end with it. The host is the setting "leaderboard.host".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/HttpClient.h"
#include "engine/Routine.h"

class HighscoresDisplay;

class HighscoreManager : public engine::Behaviour {
public:
    static constexpr const char* tablaPost = "tablaPost";
    static constexpr const char* usernamePost = "usernamePost";
    static constexpr const char* scorePost = "scorePost";
    static constexpr const char* extraPost = "extraPost";
    static constexpr const char* cantPost = "cantPost";
    static constexpr const char* tableName = "HS_Volterin";
    static constexpr const char* kUploadPath = "/databases/General/UpdateScoresGeneric.php";
    static constexpr const char* kDownloadPath = "/databases/General/DownloadScoresGeneric.php";
    // Logged instead of an upload while the privacy policy is not accepted (tests read it).
    static constexpr const char* kNotAcceptedLine =
        "Score not sent: the privacy policy has not been accepted";
    // The reply's entry and field separators: a name holding one cannot come back in a table.
    static constexpr const char* kReplySeparators = "|:";

    std::string uploadUrl;
    std::string downloadUrl;

    static HighscoreManager* _instance;
    static HighscoresDisplay* hsDisplay;
    static std::vector<std::string> hsNames;
    static std::vector<int32_t> hsScores;

    int32_t cantScores = 100;
    float horaUltimaDescarga = -999.0f;
    int32_t segundosEntreDescargas = 180;
    bool downloading = false;
    bool uploading = false;
    bool hasDownloadedAnything = false;

    ~HighscoreManager() override;
    void Awake() override;
    void UploadScore(const std::string& username, int32_t score, const std::string& extraInfo);
    void DownloadScores();
    static void ParseScores(const std::string& downloadedText);

private:
    engine::Routine UploadScoreRutine(std::string username, int32_t score, std::string extraInfo);
    engine::Routine DownloadScoreRoutine();
    // Posts the form, or, with no host set, hands back an exchange that has already failed.
    std::shared_ptr<const engine::HttpExchange> Send(const std::string& url,
                                                     const engine::FormFields& fields);
    // Re-shows the held table on the registered view, if one is registered.
    static void ShowTable();

    bool hostErrorLogged_ = false;  // the missing-host line is logged once per client
};

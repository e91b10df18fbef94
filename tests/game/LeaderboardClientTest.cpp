// The leaderboard client: the reply grammar, the wire form, the upload guard, the fetch throttle
// and failures, against a loopback double of the service (FakeLeaderboard) and against the real
// service executable (LeaderboardProcess) in the game scene.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiText.h"
#include "game/LeaderboardProcess.h"
#include "game/NetworkFrames.h"
#include "game/ScoresSceneFixture.h"
#include "game/online/HighscoreManager.h"
#include "game/online/HighscoresDisplay.h"
#include "scenes/GameScene.h"
#include "tests/support/HeldScores.h"
#include "tests/support/SilentListener.h"

namespace {

using namespace std::chrono_literals;
using testing_support::AdvanceRealTime;
using testing_support::StepUntil;
using testing_support::StepUntilIdle;
using Table = testing_support::ScoresTable;
using testing_support::HoldTable;

// Joins the client's two parallel static lists into name and score pairs, so a table can be
// compared in one check. Being static, the lists outlive a client and its scene.
Table HeldTable() {
    Table table;
    EXPECT_EQ(HighscoreManager::hsNames.size(), HighscoreManager::hsScores.size());
    for (size_t i = 0; i < HighscoreManager::hsNames.size(); ++i)
        table.emplace_back(HighscoreManager::hsNames[i], HighscoreManager::hsScores[i]);
    return table;
}

// Counts whole-line matches, so a line with any extra text is not counted.
size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

constexpr const char* kFetchError = "Error descargando scores: ";

// The fetch failure lines among what was logged (the game scene logs other things too).
std::vector<std::string> FetchErrors(const engine::testing::LogCapture& log) {
    // Tests in the game scene count these instead of the whole error log, which may hold lines
    // from other parts of the game.
    std::vector<std::string> found;
    for (const std::string& e : log.errors())
        if (e.starts_with(kFetchError)) found.push_back(e);
    return found;
}

// Reply grammar ------------------------------------------------------------------------------

TEST(ParseScores, ReadsTheReplyGrammar) {
    struct Case {
        const char* body;
        Table table;
    };
    // Entries are split at the bars and empty ones dropped. The name ends at the first colon and
    // the number at the second, so "a:b:12" reads "b" and gives 0 while "a:12:b" gives 12. Blanks
    // around a number are allowed, but not inside it. Text that is no whole number, or one outside
    // 32 bits, gives 0 and does not wrap: 2147483648 is one too many. An entry without a colon
    // keeps its name with 0.
    const std::vector<Case> cases = {
        {"AAA:57|Vorezid:31|", {{"AAA", 57}, {"Vorezid", 31}}},
        {"AAA:57||BBB:x", {{"AAA", 57}, {"BBB", 0}}},
        {"|AAA:1|", {{"AAA", 1}}},
        {"AAA:57\n", {{"AAA", 57}}},
        {"a:b:12", {{"a", 0}}},
        {"a:12:b", {{"a", 12}}},
        {"", {}},
        {"|||", {}},
        {"X: 12 ", {{"X", 12}}},
        {"X:\t7\r\n", {{"X", 7}}},
        {"X:+5", {{"X", 5}}},
        {"X:-3", {{"X", -3}}},
        {"X:2147483647", {{"X", INT32_MAX}}},
        {"X:-2147483648", {{"X", INT32_MIN}}},
        {"X:2147483648", {{"X", 0}}},
        {"X:99999999999999999999", {{"X", 0}}},
        {"X:", {{"X", 0}}},
        {"X:+", {{"X", 0}}},
        {"X:+-5", {{"X", 0}}},
        {"X:- 3", {{"X", 0}}},
        {"X:12abc", {{"X", 0}}},
        {"X:1 2", {{"X", 0}}},
        {"X:0x10", {{"X", 0}}},
        {":7", {{"", 7}}},
        {"Lonely", {{"Lonely", 0}}},
        {"Lonely|AAA:3", {{"Lonely", 0}, {"AAA", 3}}},
        {"Ñandú 🍾:8", {{"Ñandú 🍾", 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reply \"" << c.body << "\"");
        HoldTable({{"old", 99}, {"older", 98}, {"oldest", 97}});  // every reply replaces it
        HighscoreManager::ParseScores(c.body);
        EXPECT_EQ(HeldTable(), c.table);
    }
}

// Against the double of the service ----------------------------------------------------------

class LeaderboardClientTest : public testing_support::ScoresSceneFixture {};

TEST_F(LeaderboardClientTest, UploadSendsTheFormInOrderThenFetchesWhateverTheUploadReplied) {
    // The second round has the upload refused, to show that the fetch follows a failed upload as
    // well.
    for (int uploadStatus : {200, 500}) {
        SCOPED_TRACE(testing::Message() << "upload answered " << uploadStatus);
        server.SetUploadStatus(uploadStatus);
        server.SetDownloadReply(200, "AAA:57|Vorezid:31");
        // The server's request list grows over both rounds, so each round looks only at what came
        // after this count.
        const size_t before = server.requests().size();

        // The space, the ampersand and the equals sign have meanings of their own in a form body.
        // Unless they are escaped, the name would break up into further fields.
        client().UploadScore("Ana & Bo=1", 57, "");
        EXPECT_TRUE(client().uploading) << "set before UploadScore returns";
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(client().uploading);
        EXPECT_FALSE(client().downloading);

        const auto sent = server.requests();
        ASSERT_EQ(sent.size(), before + 2);
        const auto& upload = sent[before];
        EXPECT_EQ(upload.path, HighscoreManager::kUploadPath);
        EXPECT_EQ(upload.contentType, "application/x-www-form-urlencoded");
        // The order is compared as well as the values, because looking fields up by name would not
        // notice a change in it.
        EXPECT_EQ(upload.fieldOrder, (std::vector<std::string>{"tablaPost", "usernamePost",
                                                               "scorePost", "extraPost"}));
        EXPECT_EQ(upload.Field("tablaPost"), "HS_Volterin");
        EXPECT_EQ(upload.Field("usernamePost"), "Ana & Bo=1");
        EXPECT_EQ(upload.Field("scorePost"), "57");
        EXPECT_EQ(upload.Field("extraPost"), "");

        const auto& download = sent[before + 1];
        EXPECT_EQ(download.path, HighscoreManager::kDownloadPath);
        EXPECT_EQ(download.fieldOrder, (std::vector<std::string>{"tablaPost", "cantPost"}));
        EXPECT_EQ(download.Field("tablaPost"), "HS_Volterin");
        // The count asked for is 100 until a view starts; with one it follows the number of lines
        // on the screen.
        EXPECT_EQ(download.Field("cantPost"), "100");  // a fresh client, no view started
        EXPECT_EQ(HeldTable(), (Table{{"AAA", 57}, {"Vorezid", 31}}));
    }
    // One upload line and one fetch line for each of the two rounds.
    EXPECT_EQ(Count(log.infos(), "Subiendo score..."), 2u);
    EXPECT_EQ(Count(log.infos(), "Descargando scores..."), 2u);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Error subiendo score: HTTP 500"})
        << "a refused upload says so once, with the status";
}

TEST_F(LeaderboardClientTest, PublicationWhileAnUploadIsInFlightIsDropped) {
    // Held before the first call, so no reply can release the guard while the second run is being
    // offered.
    server.Hold(true);
    client().UploadScore("AAA", 57, "");
    client().UploadScore("BBB", 99, "");
    ASSERT_TRUE(StepUntil(runtime, [&] { return server.uploads() == 1; }));
    // One more frame gives a second upload, had it been kept for later, the chance to go out
    // before the hold ends.
    runtime.Step(kFrame);
    server.Hold(false);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.uploads(), 1u);
    // The surviving request carries the first name, so it is the later run that is dropped and not
    // the earlier one replaced.
    EXPECT_EQ(server.requestsTo(HighscoreManager::kUploadPath)[0].Field("usernamePost"), "AAA");
    EXPECT_EQ(Count(log.infos(), "Subiendo score..."), 1u);

    // Once the first one is through, the next run is published again.
    client().UploadScore("CCC", 3, "");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.uploads(), 2u);
}

TEST_F(LeaderboardClientTest, FetchesAskedForByTheScreenAreSpacedBy180RealSeconds) {
    server.SetDownloadReply(200, "AAA:57");
    // The view has to be up first: the 180 s spacing applies only once a fetched table has been
    // shown.
    ShowScores();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(client().hasDownloadedAnything);
    const size_t fetched = server.downloads();
    // The spacing is measured from this moment, the start of the last fetch. AdvanceRealTime takes
    // a duration, so the current time is subtracted below to land exactly 100 s and 181 s after
    // it.
    const double began = client().horaUltimaDescarga;

    // 100 s after the fetch began: the held table is only shown again, without a request.
    AdvanceRealTime(runtime, began + 100 - runtime.time().realTimeSinceStartup());
    // Overwritten so that finding the right text again proves the line was rewritten and not
    // merely left alone.
    lines[0]->text = "scribbled";
    client().DownloadScores();
    EXPECT_EQ(lines[0]->text, "57 - AAA") << "the table is re-shown";
    EXPECT_FALSE(client().downloading);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.downloads(), fetched);

    // 181 s after: fetched again.
    AdvanceRealTime(runtime, began + 181 - runtime.time().realTimeSinceStartup());
    // The new reply puts another name on top, so the fresh table can be told from the held one on
    // the screen.
    server.SetDownloadReply(200, "ZZZ:80|AAA:57");
    client().DownloadScores();
    EXPECT_TRUE(client().downloading);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.downloads(), fetched + 1);
    EXPECT_EQ(lines[0]->text, "80 - ZZZ");
    EXPECT_EQ(lines[1]->text, "57 - AAA");
}

TEST_F(LeaderboardClientTest, WhileAFetchIsInFlightTheScreenSeesTheHeldTable) {
    server.SetDownloadReply(200, "AAA:57");
    ShowScores();
    ASSERT_TRUE(Settle());
    // Past the 180 s spacing, so only the fetch in flight can be what stops the request made
    // below.
    AdvanceRealTime(runtime, 200);
    // Only downloads are held: the upload is answered, and the fetch that follows it stays open.
    server.HoldDownloads(true);
    // The fetch after the upload is counted in already, so the final check allows no further one.
    const size_t fetched = server.downloads() + 1;
    client().UploadScore("BBB", 1, "");  // its fetch follows without the throttle
    ASSERT_TRUE(StepUntil(runtime, [&] { return server.downloads() == fetched; }));
    ASSERT_TRUE(client().downloading);

    lines[0]->text = "scribbled";
    client().DownloadScores();
    // Checked without a frame in between: the held table is written to the lines during the call.
    EXPECT_EQ(lines[0]->text, "57 - AAA");
    server.HoldDownloads(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.downloads(), fetched);
}

TEST_F(LeaderboardClientTest, UntilATableIsShownEveryRequestFetchesEvenAlongsideAnother) {
    server.SetDownloadReply(200, "AAA:57|BBB:2");
    // With replies held, both fetches have to be open together for the server to count two.
    server.Hold(true);
    client().DownloadScores();
    client().DownloadScores();
    EXPECT_TRUE(client().downloading);
    ASSERT_TRUE(StepUntil(runtime, [&] { return server.downloads() == 2; }));
    server.Hold(false);
    ASSERT_TRUE(Settle());
    // The flag is down once both fetches have ended.
    EXPECT_FALSE(client().downloading);
    // No view registered: the table is held but nothing has been shown.
    EXPECT_EQ(HeldTable(), (Table{{"AAA", 57}, {"BBB", 2}}));
    EXPECT_FALSE(client().hasDownloadedAnything);
    // Nothing has been shown yet, so even a request right after a successful fetch goes out.
    client().DownloadScores();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.downloads(), 3u);
}

TEST_F(LeaderboardClientTest, FailedFetchLogsAndKeepsTheTable) {
    // Held before the screen opens, since an empty table would make the screen start a fetch.
    HoldTable({{"AAA", 57}});
    ShowScores();  // a table is held: the screen shows it and fetches nothing
    ASSERT_EQ(server.downloads(), 0u);
    struct Case {
        int status;
        const char* body;
        const char* error;
    };
    // The body sent with the 500 is a valid table, so keeping the old one shows that the status is
    // checked before the body is used.
    for (const Case& c : {Case{500, "AAA:1|BBB:2", "Error descargando scores: HTTP 500"},
                          Case{404, "", "Error descargando scores: HTTP 404"}}) {
        SCOPED_TRACE(c.status);
        server.SetDownloadReply(c.status, c.body);
        // An upload is used to start the fetch, because the one that follows it is not spaced.
        client().UploadScore("BBB", 2, "");
        ASSERT_TRUE(Settle());
        ASSERT_FALSE(log.errors().empty());
        EXPECT_EQ(log.errors().back(), c.error);
        EXPECT_EQ(HeldTable(), (Table{{"AAA", 57}}));
        EXPECT_FALSE(client().downloading);
        EXPECT_FALSE(client().hasDownloadedAnything);
    }
    EXPECT_EQ(lines[0]->text, "57 - AAA");
    // The held table has a single row, so the second line still shows its design text.
    EXPECT_EQ(lines[1]->text, kDesignText);
}

TEST_F(LeaderboardClientTest, WithoutAHostEveryExchangeFailsAndTheLogSaysWhyOnce) {
    runtime.settings().Set("leaderboard.host", "");
    // The client takes the host when its scene loads, so the scene is loaded again after the
    // setting has changed.
    runtime.LoadSceneNow(kScene);
    EXPECT_TRUE(client().uploadUrl.empty());
    HoldTable({{"AAA", 57}});

    client().UploadScore("BBB", 2, "");
    // No frame has run yet: without a host the upload fails inside the call. That is why the next
    // one is not dropped and both are counted below.
    EXPECT_FALSE(client().uploading) << "a failed upload releases the guard";
    client().UploadScore("CCC", 3, "");
    client().DownloadScores();
    runtime.Step(kFrame);

    EXPECT_EQ(Count(log.infos(), "Subiendo score..."), 2u);
    // Two fetches follow the uploads and the third is the direct request.
    EXPECT_EQ(Count(log.errors(), "Error descargando scores: no leaderboard host set"), 3u);
    size_t hostLines = 0;
    // Each comparison adds 0 or 1, which counts the lines that name the setting. The failures
    // repeat, but the explanation must appear once.
    for (const std::string& e : log.errors()) hostLines += e.find("leaderboard.host") != e.npos;
    EXPECT_EQ(hostLines, 1u);
    EXPECT_EQ(HeldTable(), (Table{{"AAA", 57}}));
    EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(LeaderboardClientTest, HostWithATrailingSlashGivesTheProtocolPaths) {
    // Blanks on both sides and a slash at the end, as a hand-edited setting may have them. The
    // address must still join the path without a doubled slash or a blank.
    runtime.settings().Set("leaderboard.host", " " + server.host() + "/ ");
    runtime.LoadSceneNow(kScene);
    EXPECT_EQ(client().uploadUrl, server.host() + HighscoreManager::kUploadPath);
    EXPECT_EQ(client().downloadUrl, server.host() + HighscoreManager::kDownloadPath);
}

TEST_F(LeaderboardClientTest, ReloadedSceneGetsAFreshClientAndKeepsTheTable) {
    server.SetDownloadReply(200, "AAA:57");
    ShowScores();
    ASSERT_TRUE(Settle());
    // Belongs to the scene, so it must not be used after the reload further down.
    HighscoreManager* old = &client();
    // Changed from the default so that the 180 expected of the fresh client shows that nothing was
    // carried over.
    old->segundosEntreDescargas = 5;

    // An upload in flight when the scene goes: its routine ends with the old client.
    server.Hold(true);
    old->UploadScore("BBB", 2, "");
    ASSERT_TRUE(StepUntil(runtime, [&] { return server.uploads() == 1; }));
    // Counted while the upload is still unanswered, before the fetch that would normally follow
    // it.
    const size_t fetched = server.downloads();
    runtime.LoadSceneNow(kScene);
    EXPECT_EQ(HighscoreManager::hsDisplay, nullptr) << "the old view is gone";
    server.Hold(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.downloads(), fetched) << "the ended routine fetched nothing after its upload";

    HighscoreManager& fresh = client();
    EXPECT_FALSE(fresh.hasDownloadedAnything);
    EXPECT_FALSE(fresh.uploading);
    EXPECT_FALSE(fresh.downloading);
    EXPECT_EQ(fresh.cantScores, 100);
    EXPECT_EQ(fresh.segundosEntreDescargas, 180);
    // Lies more than 180 s before the clock's zero, so a new client's first fetch is not held
    // back.
    EXPECT_EQ(fresh.horaUltimaDescarga, -999.0f);
    // The table lives in static lists and not in the client, so it survives the reload.
    EXPECT_EQ(HeldTable(), (Table{{"AAA", 57}}));
}

// A hanging host: the exchange ends at the HTTP client's time-out, so the upload guard is released
// and later runs are still published.
class HangingHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lists are static and would otherwise bring in the table of an earlier test.
        HighscoreManager::hsNames.clear();
        HighscoreManager::hsScores.clear();
        ASSERT_TRUE(silent.listening());
        runtime.settings().Set("leaderboard.host", silent.host());
        runtime.store().SetInt("PrivacyPolicy", 1);  // accepted at the intro: scores may leave
        // A scene with nothing but the client: no view exists, so no screen starts a fetch of its
        // own.
        runtime.RegisterScene("Cliente", [](engine::Scene& scene) {
            scene.CreateObject("HighscoreManager").Add<HighscoreManager>();
        });
        runtime.LoadSceneNow("Cliente");
    }
    // Members are destroyed in reverse order, so the runtime goes first while the listener and the
    // log are still there.
    testing_support::SilentListener silent;
    engine::testing::LogCapture log;
    engine::Runtime runtime{ShortTimeOut()};

private:
    // Static because it runs in the initialiser of runtime and needs nothing from the fixture.
    static engine::RuntimeOptions ShortTimeOut() {
        engine::RuntimeOptions options;
        // The upload and the fetch after it each wait this long, so the test costs a little over
        // half a second.
        options.http.totalTimeout = 300ms;
        return options;
    }
};

TEST_F(HangingHostTest, ExchangeThatNeverAnswersFailsAfterTheTimeOut) {
    HoldTable({{"AAA", 57}});
    HighscoreManager& client = *HighscoreManager::_instance;
    client.UploadScore("BBB", 2, "");
    ASSERT_TRUE(StepUntil(runtime, [&] { return !client.uploading; }));
    // The fetch is already open in the frame in which the guard is released, so the guard covers
    // the upload alone.
    EXPECT_TRUE(client.downloading) << "the fetch after the upload is under way";
    ASSERT_TRUE(StepUntil(runtime, [&] { return !client.downloading; }));
    // One line for the upload and one for its fetch, in the order in which they failed.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(log.errors()[0], "Error subiendo score: Timeout was reached");
    EXPECT_TRUE(log.errors()[1].starts_with(kFetchError));
    EXPECT_GT(log.errors()[1].size(), std::string(kFetchError).size()) << "names the cause";
    EXPECT_EQ(HeldTable(), (Table{{"AAA", 57}}));

    client.UploadScore("CCC", 3, "");
    // Checked right after the call: a dropped run would not have logged a second upload line.
    EXPECT_EQ(Count(log.infos(), "Subiendo score..."), 2u) << "the next run is not dropped";
}

// Against the real service, in the game scene ------------------------------------------------

class LeaderboardServiceTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The lists are static, so a table left by an earlier test is cleared before the game
        // scene loads.
        HighscoreManager::hsNames.clear();
        HighscoreManager::hsScores.clear();
        ASSERT_TRUE(service.started()) << service.failure();
        // The host must be set before the scene loads, because the client builds its addresses
        // then. The service has to be running already for its host to be known.
        runtime.settings().Set("leaderboard.host", service.host());
        runtime.store().SetInt("PrivacyPolicy", 1);  // accepted at the intro: scores may leave
        scenes::RegisterGame(runtime);
        runtime.LoadSceneNow(scenes::kGameSceneName);
        // Found by component, so the test does not depend on what the scene calls the list.
        for (engine::Object* o : runtime.scene()->objects())
            if (auto* found = o->Get<HighscoresDisplay>()) view = found;
        ASSERT_NE(view, nullptr) << "the game scene has no scores list";
    }

    HighscoreManager& client() { return *HighscoreManager::_instance; }

    // Shows the scores screen the way the menu does: every object above the list becomes active.
    void ShowScores() {
        std::vector<engine::Object*> chain;
        // Collected from the list up to the root, then switched on in reverse, so that parents
        // come before their children. The frame that follows lets the list start.
        for (engine::Object* o = &view->object(); o != nullptr; o = o->parent()) chain.push_back(o);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(true);
        runtime.Step(kFrame);
    }
    bool Settle() { return StepUntilIdle(runtime); }

    // The service's table as any other client reads it.
    std::string ServiceTable() {
        // A separate HTTP client, so the result does not rest on the code under test or on the
        // table it holds.
        httplib::Client raw("127.0.0.1", service.port());
        auto reply = raw.Post(HighscoreManager::kDownloadPath, "tablaPost=HS_Volterin&cantPost=10",
                              "application/x-www-form-urlencoded");
        // An empty table is an empty body, so a failed request needs a text of its own to be told
        // apart from it.
        return reply && reply->status == 200 ? reply->body : "<no reply>";
    }
    // The name goes into the form unescaped, so use plain letters and digits only.
    void UploadAsAnotherPlayer(const std::string& name, int score) {
        httplib::Client raw("127.0.0.1", service.port());
        auto reply = raw.Post(HighscoreManager::kUploadPath,
                              "tablaPost=HS_Volterin&usernamePost=" + name +
                                  "&scorePost=" + std::to_string(score) + "&extraPost=",
                              "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply && reply->status == 200);
    }

    // Declared before the runtime, so the service is still running while the runtime and its
    // client are destroyed.
    testing_support::LeaderboardProcess service;
    engine::testing::LogCapture log;
    engine::Runtime runtime;
    HighscoresDisplay* view = nullptr;
};

TEST_F(LeaderboardServiceTest, PublishedRunsAreStoredAndShownOnTheScoresScreen) {
    ShowScores();
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(view->entradas.empty());
    // Once the list has started, the client asks for as many scores as there are lines, no longer
    // for 100.
    EXPECT_EQ(client().cantScores, static_cast<int32_t>(view->entradas.size()));
    // The service's table is still empty at this point, so this is the text from the scene's
    // design.
    const std::string design = view->entradas[0]->text;

    // What the bottle controller does at a fail landing.
    client().UploadScore("Vorezid", 31, "");
    ASSERT_TRUE(Settle());
    client().UploadScore("AAA", 57, "");
    ASSERT_TRUE(Settle());

    // The later upload comes first, so the service orders its table by score and not by arrival.
    EXPECT_EQ(ServiceTable(), "AAA:57|Vorezid:31");
    EXPECT_EQ(HeldTable(), (Table{{"AAA", 57}, {"Vorezid", 31}}));
    EXPECT_TRUE(client().hasDownloadedAnything);
    EXPECT_EQ(view->entradas[0]->text, "57 - AAA");
    ASSERT_GE(view->entradas.size(), 3u);
    EXPECT_EQ(view->entradas[1]->text, "31 - Vorezid");
    EXPECT_EQ(view->entradas[2]->text, design) << "lines past the table keep their design text";
    EXPECT_TRUE(FetchErrors(log).empty());
}

// Regression: a name the reply grammar cannot carry was refused with 400 and nothing was logged.
TEST_F(LeaderboardServiceTest, AnUploadTheServiceRefusesLogsItsStatusOnce) {
    // A colon separates name and score in the reply, so this name would be read back as "Ana" with
    // the score 1.
    client().UploadScore("Ana:1", 12, "");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Count(log.errors(), "Error subiendo score: HTTP 400"), 1u);
    EXPECT_EQ(ServiceTable(), "");
    client().UploadScore("Ana", 12, "");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Count(log.errors(), "Error subiendo score: HTTP 400"), 1u)
        << "a taken one logs nothing";
    EXPECT_EQ(ServiceTable(), "Ana:12");
}

TEST_F(LeaderboardServiceTest, SecondOfTwoQuickPublicationsIsDropped) {
    client().UploadScore("AAA", 57, "");
    // The guard is set before the first call returns, so this run is dropped even though no frame
    // has passed. The higher score does not replace the lower one.
    client().UploadScore("BBB", 99, "");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ServiceTable(), "AAA:57");
    EXPECT_EQ(HeldTable(), (Table{{"AAA", 57}}));
}

TEST_F(LeaderboardServiceTest, ScoresScreenFetchesAgainOnlyAfter180RealSeconds) {
    ShowScores();
    ASSERT_TRUE(Settle());
    // True after an empty table too, so the spacing applies from here on.
    ASSERT_TRUE(client().hasDownloadedAnything);
    const double began = client().horaUltimaDescarga;
    // Stored behind the client's back, so its own table can contain ZZZ only after a new fetch.
    UploadAsAnotherPlayer("ZZZ", 80);

    AdvanceRealTime(runtime, began + 100 - runtime.time().realTimeSinceStartup());
    client().DownloadScores();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HeldTable().empty()) << "100 s after the last fetch nothing is fetched";
    EXPECT_EQ(view->entradas[0]->text.find("ZZZ"), std::string::npos);

    AdvanceRealTime(runtime, began + 181 - runtime.time().realTimeSinceStartup());
    client().DownloadScores();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(HeldTable(), (Table{{"ZZZ", 80}}));
    EXPECT_EQ(view->entradas[0]->text, "80 - ZZZ");
}

TEST_F(LeaderboardServiceTest, DeadServiceLogsTheErrorAndKeepsTheOldTable) {
    ShowScores();
    client().UploadScore("AAA", 57, "");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(view->entradas[0]->text, "57 - AAA");

    // Stopped only after the table has arrived, so there is an old one to keep.
    service.Stop();
    client().UploadScore("BBB", 99, "");
    ASSERT_TRUE(Settle());
    // Only the fetch after the failed upload adds such a line; the earlier exchanges succeeded.
    ASSERT_EQ(FetchErrors(log).size(), 1u);
    EXPECT_GT(FetchErrors(log)[0].size(), std::string(kFetchError).size()) << "names the cause";
    EXPECT_EQ(HeldTable(), (Table{{"AAA", 57}}));
    EXPECT_EQ(view->entradas[0]->text, "57 - AAA");
    EXPECT_FALSE(client().uploading);
    EXPECT_FALSE(client().downloading);
}

}  // namespace

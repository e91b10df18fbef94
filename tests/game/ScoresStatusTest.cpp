// The scores screen tells the player what is going on, played by tapping SCORES: "Loading..."
// while the ranking is on its way, the entries once it arrives with the player's own line
// highlighted, "Offline" when the leaderboard cannot be reached.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "game/FakeLeaderboard.h"
#include "game/MenusFixture.h"
#include "game/online/HighscoreManager.h"

namespace {

// One double for the whole suite: it outlives each test's runtime, so no connection outlives it,
// and it is stopped when the suite ends, before the program's statics (httplib's among them) go
// away under a worker thread that may still be reading a request.
std::unique_ptr<testing_support::FakeLeaderboard> suiteServer;

testing_support::FakeLeaderboard& server() { return *suiteServer; }

class ScoresStatusTest : public testing_support::MenusFixture {
protected:
    static void SetUpTestSuite() {
        suiteServer = std::make_unique<testing_support::FakeLeaderboard>();
    }
    static void TearDownTestSuite() { suiteServer.reset(); }
    void SetUp() override {
        HighscoreManager::hsNames.clear();
        HighscoreManager::hsScores.clear();
        ASSERT_TRUE(server().running());
        runtime.settings().Set("leaderboard.host", server().host());
        MenusFixture::SetUp();
        Frames(60);
    }
    void TearDown() override {
        HighscoreManager::hsNames.clear();
        HighscoreManager::hsScores.clear();
    }
    engine::Object& Status() { return *scene().FindIncludingInactive("EstadoScores"); }
    std::string Says() {
        return Status().activeInHierarchy() ? Status().Get<engine::UiText>()->text : "";
    }
    engine::UiText& Line(int i) {
        return *scene().FindIncludingInactive("Entrada" + std::to_string(i))->Get<engine::UiText>();
    }
    // Runs frames until no exchange is in flight (bounded).
    void Settle() {
        // The reply comes on the wall clock, not in frames: wait a little between them.
        for (int i = 0; i < 600 && HighscoreManager::_instance->downloading; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Frames(2);
    }
};

TEST_F(ScoresStatusTest, LoadingThenTheEntriesWithThePlayersOwnLineHighlighted) {
    saved().Set(progress::kNickname, "ANA");
    server().SetDownloadReply(200, "BOB:57|ANA:31|CAT:9");
    server().HoldDownloads(true);
    Tap("BotonScores");
    Frames(2);
    EXPECT_EQ(Says(), "Loading...");
    EXPECT_EQ(Line(0).text, "") << "no dashes in place of entries";
    server().HoldDownloads(false);
    Settle();
    EXPECT_EQ(Says(), "");
    EXPECT_EQ(Line(0).text, "57 - BOB");
    EXPECT_EQ(Line(1).text, "31 - ANA");
    // The player's line stands out, the others do not.
    engine::Object& band = *scene().FindIncludingInactive("ResaltadoScores");
    ASSERT_TRUE(band.activeInHierarchy());
    EXPECT_FLOAT_EQ(band.position().y, Line(1).object().position().y);
    EXPECT_TRUE(Line(1).bold);
    EXPECT_FALSE(Line(0).bold);
    EXPECT_NE(Line(1).color, Line(0).color);
}

TEST_F(ScoresStatusTest, OfflineTheStatusStandsApartFromTheRanksAndATapOnItFetchesAgain) {
    server().SetDownloadReply(500, "");
    Tap("BotonScores");
    Settle();
    EXPECT_EQ(Says(), "Offline - tap to retry");
    EXPECT_FALSE(scene().FindIncludingInactive("ResaltadoScores")->activeInHierarchy());
    EXPECT_FALSE(scene().FindIncludingInactive("PuestoScores0")->activeInHierarchy())
        << "the status reads as the table's first entry";
    // The leaderboard is back: a tap on the status fetches the table.
    server().SetDownloadReply(200, "BOB:57|ANA:31");
    const size_t before = server().downloads();
    Tap("BotonEstadoScores");
    Settle();
    EXPECT_EQ(server().downloads(), before + 1);
    EXPECT_EQ(Says(), "");
    EXPECT_EQ(Line(0).text, "57 - BOB");
    EXPECT_TRUE(scene().FindIncludingInactive("PuestoScores0")->activeInHierarchy());
    // Once a table is held, the status is gone and with it the key: no fetch past the spacing.
    EXPECT_EQ(scene().Find("BotonEstadoScores"), nullptr);
}

TEST_F(ScoresStatusTest, APlayerNotOnTheListSeesTheirOwnBestUnderIt) {
    saved().Set(progress::kNickname, "ZED");
    saved().Set(progress::kLocalHighscore, 12);
    server().SetDownloadReply(200, "BOB:57|ANA:31");
    Tap("BotonScores");
    Settle();
    EXPECT_EQ(Says(), "");
    EXPECT_FALSE(scene().FindIncludingInactive("ResaltadoScores")->activeInHierarchy());
    engine::Object& own = *scene().FindIncludingInactive("MejorPropioScores");
    ASSERT_TRUE(own.activeInHierarchy());
    EXPECT_EQ(own.Get<engine::UiText>()->text, "Your best: 12");
}

TEST_F(ScoresStatusTest, APlayerOnTheListHasNoSeparateLine) {
    saved().Set(progress::kNickname, "ANA");
    saved().Set(progress::kLocalHighscore, 31);
    server().SetDownloadReply(200, "BOB:57|ANA:31");
    Tap("BotonScores");
    Settle();
    EXPECT_FALSE(scene().FindIncludingInactive("MejorPropioScores")->activeInHierarchy());
}

}  // namespace

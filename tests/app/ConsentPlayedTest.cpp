// The privacy consent guards every score: a game started straight into the game scene (as the
// command line's --scene allows, or a test build of the page) never showed the intro's panel, so
// its runs stay on the device until the player accepts. Played through the automation script,
// with a loopback leaderboard double counting what arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/GameSetup.h"
#include "engine/Runtime.h"
#include "engine/Store.h"
#include "game/FakeLeaderboard.h"
#include "game/online/HighscoreManager.h"
#include "tests/app/AppFixture.h"
#include "tests/app/PlayedMoves.h"
#include "tests/engine/LogCapture.h"

namespace {

using namespace std::chrono_literals;

// Runs frames until `done` or two seconds of real time: the exchanges travel in real time.
template <typename Done>
void FramesUntil(engine::Runtime& runtime, Done done) {
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (!done() && std::chrono::steady_clock::now() < end) {
        runtime.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(2ms);
    }
}

TEST(Consent, ARunStartedStraightIntoTheGameSendsNoScoreUntilThePolicyIsAccepted) {
    for (const int accepted : {0, 1}) {
        SCOPED_TRACE(accepted ? "accepted" : "never accepted");
        testing_support::FakeLeaderboard leaderboard;
        ASSERT_TRUE(leaderboard.running());
        engine::testing::LogCapture log;
        app::AppOptions options = testing_support::HeadlessOptions();  // --scene Juego
        options.leaderboardHost = leaderboard.host();
        std::unique_ptr<engine::Runtime> runtime = app::GameSetup::CreateRuntime(options);
        ASSERT_TRUE(runtime);
        runtime->store().SetInt("PrivacyPolicy", accepted);
        runtime->store().SetString("Nickname", "Ana");

        const testing_support::ScriptRun run =
            testing_support::PlayScript(*runtime, testing_support::kFailLanding + "state\n");
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_NE(run.output.find(R"("points":0)"), std::string::npos) << "the run ended";
        FramesUntil(*runtime, [&] { return leaderboard.downloads() > 0; });

        if (accepted) {
            ASSERT_EQ(leaderboard.uploads(), 1u) << "the double sees what a run sends";
            EXPECT_EQ(
                leaderboard.requestsTo(HighscoreManager::kUploadPath)[0].Field("usernamePost"),
                "Ana");
        } else {
            EXPECT_EQ(leaderboard.uploads(), 0u) << "no score left the device";
            EXPECT_EQ(leaderboard.downloads(), 0u);
            EXPECT_NE(std::find(log.infos().begin(), log.infos().end(),
                                HighscoreManager::kNotAcceptedLine),
                      log.infos().end());
            EXPECT_EQ(runtime->store().GetInt("PrivacyPolicy", 0), 0) << "nothing accepted it";
        }
    }
}

}  // namespace

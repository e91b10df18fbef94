// The ad manager over our simulated ad network: readiness, pacing of interstitials by the
// real-time clock and by fail landings, and full-screen ads stopping game time.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/SimulatedAdNetwork.h"
#include "game/AdsManager.h"
#include "game/ControlBotella.h"
#include "tests/engine/LogCapture.h"
#include "tests/game/GameSceneFixture.h"
#include "tests/game/Player.h"

namespace {

// Plays the game scene with a simulated network whose timings are short and known. By the end of
// SetUp an ad of each format is loaded, unless the fill rate is 0.
class Ads : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        engine::SimulatedAdSettings s;
        // Read here and not in the constructor, so a derived fixture can change fillRate_ in its
        // own constructor, which runs before SetUp.
        s.fillRate = fillRate_;
        s.initDelaySeconds = 0;
        s.loadDelaySeconds = 0.5f;
        s.interstitialSeconds = 2;
        s.rewardedSeconds = 4;
        auto bridge = std::make_unique<engine::SimulatedAdNetwork>(runtime, s);
        // The pointer is taken before ownership moves to the runtime; it is valid only as long as
        // the runtime keeps the bridge.
        network = bridge.get();
        runtime.SetAdBridge(std::move(bridge));
        GameSceneFixture::SetUp();
        // A static counter, so a count left by an earlier test would otherwise carry over.
        ControlBotella::muertesHastaAnuncio = 0;
        Frames(60);  // initialised, both formats loaded
    }
    // Advances the real-time clock to `seconds` without moving game time.
    void RealClockTo(double seconds) {
        // One long step covers the whole distance: from 1 s, a target of 600 steps 599 s. The
        // target must not lie before the current clock, and the earlier scale is put back
        // afterwards.
        float scale = runtime.time().timeScale();
        runtime.time().SetTimeScale(0);
        runtime.Step(static_cast<float>(seconds - runtime.time().realTimeSinceStartup()));
        runtime.time().SetTimeScale(scale);
    }
    AdsManager& ads() { return *AdsManager::instance; }
    engine::SimulatedAdNetwork* network = nullptr;
    float fillRate_ = 1;
};

// A configured network that never finds an ad to load.
class AdsNeverLoaded : public Ads {
protected:
    AdsNeverLoaded() { fillRate_ = 0; }
};

TEST_F(AdsNeverLoaded, TheFifteenthFailWithNoInterstitialLoadedKeepsTheCount) {
    RealClockTo(700);  // the clock would let one through
    testing_support::Player player(runtime);
    const std::vector<testing_support::Flick> flicks = testing_support::FingerFlickGrid();
    std::vector<int32_t> countAfterFails;
    for (size_t i = 0; i < 400 && countAfterFails.size() < 16; ++i) {
        // Steps through the grid 37 places at a time, a repeatable order that mixes distant
        // flicks. As 37 is prime, it reaches every flick unless the grid's size is a multiple of
        // 37.
        player.Flick({flicks[(i * 37) % flicks.size()]});
        if (player.Land() == landing::Outcome::Fail)
            countAfterFails.push_back(ControlBotella::muertesHastaAnuncio);
        EXPECT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Nothing);
        player.Frames(30);
    }
    ASSERT_EQ(countAfterFails.size(), 16u) << "sixteen fail landings played";
    // Index 14 is the fifteenth fail. With an ad loaded and the clock willing, the count would be
    // 0 here.
    EXPECT_EQ(countAfterFails[14], 15);
    EXPECT_EQ(countAfterFails[15], 16) << "not reset without an interstitial to show";
}

TEST_F(AdsNeverLoaded, AVideoAskedForWithNoneLoadedClosesAtOnceWithNothing) {
    std::vector<std::pair<bool, bool>> closes;
    ads().ShowRewarded(
        [&](bool displayed, bool rewarded) { closes.emplace_back(displayed, rewarded); });
    ASSERT_FALSE(closes.empty()) << "called back within the request";
    EXPECT_EQ(closes[0], std::make_pair(false, false));
    Frames(10);
    // More than one callback is tolerated, but none may report a video shown or a reward.
    for (const auto& close : closes) EXPECT_EQ(close, std::make_pair(false, false));
    EXPECT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Nothing);
    EXPECT_FLOAT_EQ(runtime.time().timeScale(), 1.8f) << "game time runs on";
    EXPECT_FALSE(ads().IsRewardedReady());
}

TEST_F(Ads, TheReadyFlagFollowsTheNetworkWithinAPoll) {
    EXPECT_TRUE(network->IsRewardedLoaded());
    EXPECT_TRUE(ads().IsRewardedReady());
    int notified = 0;
    ads().OnRewardedReadyChange.push_back([&](bool) { ++notified; });
    ads().SetIsRewardedReady(true);  // the value it holds: nothing happens
    EXPECT_EQ(notified, 0);
    ads().ShowRewarded();
    EXPECT_FALSE(ads().IsRewardedReady()) << "a requested video is no longer ready";
    // Setting the same value notified nobody; the change from true to false notified once.
    EXPECT_EQ(notified, 1);
}

TEST_F(Ads, PacedInterstitialsWaitTenMinutesThenFiveBetween) {
    // The clock value is absolute and includes the time SetUp used. 599.9 is refused and 600.0
    // allowed, so the limit itself counts as reached.
    RealClockTo(599.9);
    ads().ShowInterstitialAd();
    EXPECT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Nothing);
    RealClockTo(600.0);
    ads().ShowInterstitialAd();
    EXPECT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Interstitial);
    EXPECT_EQ(ads().lastInterstitialShownAtForTests(), 600);
}

TEST_F(Ads, ThePacingStoresTheClockRoundedUp) {
    RealClockTo(723.4);
    ads().ShowInterstitialAd();
    EXPECT_EQ(ads().lastInterstitialShownAtForTests(), 724);
    RealClockTo(730);
    network->Close();
    Frames(60);  // loaded again
    // 723.4 was stored as 724, so the next ad is due at 724 + 300 = 1024. At 1023.9 it is refused
    // although 300.5 s have really passed.
    RealClockTo(1023.9);
    ads().ShowInterstitialAd();
    EXPECT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Nothing);
    RealClockTo(1024.0);
    ads().ShowInterstitialAd();
    EXPECT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Interstitial);
}

TEST_F(Ads, TheFifteenthFailAttemptsAnInterstitialAndRestartsTheCount) {
    // Past the 600 s limit, so the clock allows the ad and the count alone decides when it comes.
    RealClockTo(700);
    for (int i = 0; i < 14; ++i) bottle().ContadorDeMuertesDeLaSesion();
    EXPECT_EQ(ControlBotella::muertesHastaAnuncio, 14);
    EXPECT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Nothing);
    bottle().ContadorDeMuertesDeLaSesion();
    EXPECT_EQ(ControlBotella::muertesHastaAnuncio, 0);
    EXPECT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Interstitial);
}

TEST_F(Ads, TheCountRestartsEvenWhenTheClockRefuses) {
    // The clock is still near the start, well under 600 s. Here an ad is loaded and only the
    // pacing refuses it, and the count returns to 0, unlike when no ad is loaded.
    for (int i = 0; i < 15; ++i) bottle().ContadorDeMuertesDeLaSesion();
    EXPECT_EQ(ControlBotella::muertesHastaAnuncio, 0);
    EXPECT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Nothing);
}

TEST_F(Ads, AFullScreenAdStopsGameTimeAndSoundUntilClosed) {
    // Game time is noted before the ad opens and must be the same after 120 frames of it.
    const double before = runtime.time().gameTime();
    ads().ShowRewarded();
    ASSERT_EQ(network->showing(), engine::SimulatedAdNetwork::Showing::Rewarded);
    EXPECT_TRUE(runtime.audio().paused());
    Frames(120);
    EXPECT_DOUBLE_EQ(runtime.time().gameTime(), before);
    EXPECT_FALSE(ads().IsRewardedReady()) << "the 1 s poll waits for game time";
    network->Close();
    // No frame runs between closing and these checks, so Close itself must restore the speed and
    // the sound.
    EXPECT_FLOAT_EQ(runtime.time().timeScale(), 1.8f);
    EXPECT_FALSE(runtime.audio().paused());
}

TEST_F(Ads, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Close {
        bool displayed, rewarded;
    };
    std::vector<Close> closes;
    auto record = [&](bool d, bool r) { closes.push_back({d, r}); };
    ads().ShowRewarded(record);
    // No frame has run since the request, so none of the four seconds have been watched.
    network->Close();  // at once: too early
    Frames(1);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].displayed);
    EXPECT_FALSE(closes[0].rewarded);

    // Gives the network time to load the next video, which takes half a second.
    Frames(120);
    ads().ShowRewarded(record);
    // 245 frames, slightly more than the video's 4 s at 60 frames a second.
    Frames(60 * 4 + 5);  // the whole video
    network->Close();
    Frames(1);
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_TRUE(closes[1].rewarded);
}

TEST_F(Ads, AVideoAskedForWithNoneLoadedClosesAtOnce) {
    engine::SimulatedAdSettings never;
    never.fillRate = 0;
    engine::SimulatedAdNetwork empty(runtime, never);
    // Starts as true, so only a callback that reports false can make the check pass.
    bool displayed = true;
    empty.ShowRewarded("rewarded", "", [&](bool d, bool) { displayed = d; });
    EXPECT_FALSE(displayed) << "not configured yet: refused at once";
}

TEST_F(Ads, ASecondConfigurationIsRefusedAndLogged) {
    // Created after SetUp, so the one expected error can come only from the call below.
    engine::testing::LogCapture log;
    AdsManager::OnInitialize(runtime);
    ASSERT_EQ(log.errors().size(), 1u);
}

}  // namespace

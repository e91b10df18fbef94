// Scripts played on the real game scene, headless: taps on the menus, a flick that grabs the
// bottle, the pointer in screen pixels, typed text, expectations, and the same result every run.
#include <gtest/gtest.h>

#include <sstream>

#include "app/AutomationPlayer.h"
#include "app/GameState.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/SimulatedAdNetwork.h"
#include "tests/app/AppFixture.h"
#include "tests/engine/LogCapture.h"

namespace {

using testing_support::Contains;
using testing_support::HeadlessOptions;
using testing_support::PlayGame;

constexpr float kFrame = app::HeadlessRunner::kFrameSeconds;

// The script's output holds nothing but its state lines, so the third getline must fail: a stray
// line from any other command would show up here.
TEST(AutomationPlayer, TappingTheOptionsButtonShowsTheOptionsScreen) {
    auto run = PlayGame(
        "run 0.5\n"
        "state\n"
        "tap BotonOptions\n"
        "run 0.5\n"
        "state\n");
    EXPECT_EQ(run.exitCode, 0);
    std::istringstream lines(run.output);
    std::string before, after, extra;
    ASSERT_TRUE(std::getline(lines, before));
    ASSERT_TRUE(std::getline(lines, after));
    EXPECT_FALSE(std::getline(lines, extra)) << "one line per state command";
    EXPECT_TRUE(Contains(before, R"("screen":"Main")")) << before;
    EXPECT_TRUE(Contains(after, R"({"scene":"Juego","screen":"Options","points":0,"bottle":{)"))
        << after;
}

// A name that does not exist and an element that is hidden give the same message. Exit code 0
// shows that a skipped tap does not count as a failure.
TEST(AutomationPlayer, AnUnknownOrHiddenElementIsAnErrorLineAndTheScriptGoesOn) {
    engine::testing::LogCapture log;
    auto run = PlayGame(
        "tap NoSuchButton\n"
        "tap TituloOptions\n"  // on the options screen, hidden at the start
        "state\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(run.output, R"("screen":"Main")")) << run.output;
    std::vector<std::string> tapErrors;
    for (const auto& e : log.errors())
        if (Contains(e, "tap:")) tapErrors.push_back(e);
    ASSERT_EQ(tapErrors.size(), 2u);
    EXPECT_EQ(tapErrors[0],
              "script line 1: tap: no shown UI element named \"NoSuchButton\"; skipped");
    EXPECT_EQ(tapErrors[1],
              "script line 2: tap: no shown UI element named \"TituloOptions\"; skipped");
}

// Plays a script frame by frame, the way a front end does, so the test can look in between.
class FrameByFrame : public ::testing::Test {
protected:
    // ASSERT needs a void function and leaves only Start, not the test that called it. A second
    // call replaces the runtime and the player, but `out` keeps the text of the earlier script.
    void Start(const std::string& source, app::AppOptions options = HeadlessOptions()) {
        runtime = app::GameSetup::CreateRuntime(options);
        ASSERT_TRUE(runtime);
        std::string error;
        auto script = app::AutomationScript::Parse(source, "test", error);
        ASSERT_TRUE(script) << error;
        player = std::make_unique<app::AutomationPlayer>(*runtime, std::move(*script), out);
    }
    // The order matters: BeforeFrame feeds the script's input so that this very step sees it, and
    // AfterFrame runs what follows the frame, such as a state line after a release.
    void Frame() {
        player->BeforeFrame();
        runtime->Step(kFrame);
        player->AfterFrame();
    }
    // Dereferences the scene, its main camera and the cap, so Start must have succeeded and the
    // game scene must be loaded. Pixel y grows downwards.
    engine::Vec2 CapOnScreen() {
        engine::Scene& scene = *runtime->scene();
        engine::Vec3 p = scene.mainCamera()->WorldToScreenPoint(
            scene.Find("Tapon")->position(), static_cast<float>(runtime->device().screenWidth),
            static_cast<float>(runtime->device().screenHeight));
        return {p.x, p.y};
    }
    std::string StateLine() { return app::GameState::Capture(*runtime).ToJson(); }
    long Lines() const {
        const std::string text = out.str();
        return std::count(text.begin(), text.end(), '\n');
    }

    // Declared in this order because members are destroyed in reverse: the player, which was given
    // the runtime and the stream, goes first.
    std::unique_ptr<engine::Runtime> runtime;
    std::ostringstream out;
    std::unique_ptr<app::AutomationPlayer> player;
};

// The flick takes 17 frames: one for the press, 0.25 s x 60 = 15 for the moves and one for the
// release.
TEST_F(FrameByFrame, AFlickPressesOnTheCapHoldsTheBottleWhileMovingAndLetsGo) {
    Start("run 0.2\nflick 0 -300 0.25\nstate\n");  // 12 frames, then press, 15 moves, release
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_TRUE(Contains(StateLine(), R"("held":false)"));
    // Read before the press frame, because the press is expected where the cap stands now, and the
    // scene may move on during that frame's step.
    const engine::Vec2 cap = CapOnScreen();

    Frame();  // the press
    EXPECT_TRUE(runtime->pointer().pressedThisFrame());
    EXPECT_FLOAT_EQ(runtime->pointer().position().x, cap.x);
    EXPECT_FLOAT_EQ(runtime->pointer().position().y, cap.y);
    EXPECT_TRUE(Contains(StateLine(), R"("held":true)")) << StateLine();

    for (int i = 0; i < 15; ++i) {
        Frame();
        ASSERT_TRUE(runtime->pointer().held());
        ASSERT_TRUE(Contains(StateLine(), R"("held":true)")) << "move " << i;
    }
    // 300 canvas units up are 150 pixels on the 540 x 960 screen.
    EXPECT_FLOAT_EQ(runtime->pointer().position().x, cap.x);
    EXPECT_NEAR(runtime->pointer().position().y, cap.y - 150, 1e-3);
    // The state command waits until the flick has let go, so nothing is printed yet.
    EXPECT_TRUE(out.str().empty());

    Frame();  // the release, then the state line
    EXPECT_TRUE(runtime->pointer().releasedThisFrame());
    EXPECT_TRUE(player->done());
    EXPECT_TRUE(Contains(out.str(), R"("held":false)")) << out.str();
    EXPECT_TRUE(Contains(out.str(), R"("screen":"Game")")) << "a grab starts the game screen";
}

TEST_F(FrameByFrame, CanvasPointsMapIntoTheScreenWithTheCanvasLetterboxed) {
    struct Case {
        int width, height;
        engine::Vec2 topLeft, bottomRight, centre;  // screen pixels of canvas 0 0, 1080 1920
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1000 x 1000 that is about
    // 0.5208, which makes the canvas 562.5 wide; its left edge is (1000 - 562.5) / 2 = 218.75 and
    // its right edge 218.75 + 562.5 = 781.25.
    const Case cases[] = {
        {540, 960, {0, 0}, {540, 960}, {270, 480}},
        {1080, 1920, {0, 0}, {1080, 1920}, {540, 960}},
        // A square screen: the canvas is 1000 tall and 562.5 wide, centred.
        {1000, 1000, {218.75f, 0}, {781.25f, 1000}, {500, 500}},
    };
    for (const Case& c : cases) {
        app::AppOptions options = HeadlessOptions();
        options.width = c.width;
        options.height = c.height;
        Start("press 0 0\nmove 1080 1920\nmove 540 960\nrelease\n", options);
        // The press and the two moves take one frame each, in the order of the script, and the
        // pointer stays held throughout; the release takes the fourth.
        for (engine::Vec2 want : {c.topLeft, c.bottomRight, c.centre}) {
            Frame();
            EXPECT_TRUE(runtime->pointer().held()) << c.width;
            EXPECT_NEAR(runtime->pointer().position().x, want.x, 1e-3) << c.width;
            EXPECT_NEAR(runtime->pointer().position().y, want.y, 1e-3) << c.width;
        }
        Frame();
        EXPECT_TRUE(runtime->pointer().releasedThisFrame());
        EXPECT_TRUE(player->done());
    }
}

// Only `frames 3` takes up frames here. The first state runs before frame 1, the last two right
// after frame 3, and `run 0` adds none, so 3 frames give 3 lines.
TEST_F(FrameByFrame, CommandsWithoutFramesRunBetweenFramesAndTheScriptEndsAfterTheLast) {
    Start("state\nframes 3\nstate\nrun 0\nstate\n");
    EXPECT_FALSE(player->done());
    Frame();  // runs the first state before its frame
    EXPECT_EQ(Lines(), 1);
    Frame();
    Frame();
    EXPECT_TRUE(player->done());
    EXPECT_EQ(runtime->time().frameCount(), 3u);
    EXPECT_EQ(Lines(), 3);
}

// The early `type` finds no field and is only logged. After the tap, Anaa less one character is
// Ana, which both the state line and `expect` must see; a mismatch there would make the exit code
// 1.
TEST(AutomationPlayer, TypedTextGoesIntoTheTappedFieldAndSubmitSavesIt) {
    engine::testing::LogCapture log;
    auto run = PlayGame(
        "run 0.2\n"
        "type early\n"  // nothing has the focus yet
        "tap CajetinNick\n"
        "type Anaa\n"
        "backspace\n"
        "submit\n"
        "state\n"
        "expect texts.CajetinNick Ana\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, R"("CajetinNick":"Ana")")) << run.output;
    ASSERT_FALSE(log.errors().empty());
    EXPECT_EQ(log.errors()[0], "script line 2: no text field has the focus (tap one first)");
}

// Two of the five expectations fail, and neither stops the ones after it. The summary also
// contains the word "expect", hence three messages are kept.
TEST(AutomationPlayer, AFailedExpectationIsLoggedAndFailsTheRun) {
    engine::testing::LogCapture log;
    auto run = PlayGame(
        "expect scene Juego\n"
        "expect screen Options\n"
        "expect held false\n"
        "expect points 0\n"
        "expect texts.NoSuchLabel 3\n");
    EXPECT_EQ(run.exitCode, 1);
    std::vector<std::string> expectErrors;
    for (const auto& e : log.errors())
        if (Contains(e, "expect")) expectErrors.push_back(e);
    ASSERT_EQ(expectErrors.size(), 3u);
    EXPECT_EQ(expectErrors[0], R"(script line 2: expect screen: wanted "Options", got "Main")");
    EXPECT_EQ(expectErrors[1],
              "script line 5: expect texts.NoSuchLabel: there is no such shown text element");
    EXPECT_EQ(expectErrors[2], "2 expect line(s) of the script failed");
}

// The video on the missions screen: `ad wait` runs frames of real time while game time stands
// still, until the countdown is over, and `ad close` closes it so that it pays its star.
TEST_F(FrameByFrame, AdWaitRunsUntilTheVideoHasEarnedItsStarAndAdCloseClosesIt) {
    app::AppOptions options = HeadlessOptions();
    // With no start-up time and a load of 0.05 s, the video has time to load within the 900 frames
    // (15 s); its countdown of 0.5 s is 30 frames.
    options.settingOverrides = {
        {"ads.init_seconds", "0"}, {"ads.load_seconds", "0.05"}, {"ads.rewarded_seconds", "0.5"}};
    Start(
        "frames 900\n"  // the first ad check after the video has loaded shows its button
        "tap BotonMisions\n"
        "tap anuncioMisionAd\n"
        "ad wait\n"
        "ad close\n"
        "frames 1\n"
        "tap BotonHome\n"
        "expect texts.ContadorEstrellas 1\n",
        options);
    auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(&runtime->ads());
    ASSERT_NE(network, nullptr);
    using Showing = engine::SimulatedAdNetwork::Showing;
    for (int i = 0; i < 1000 && network->showing() == Showing::Nothing; ++i) Frame();
    ASSERT_EQ(network->showing(), Showing::Rewarded);
    const double gameTime = runtime->time().gameTime();
    long frames = 0;
    // The countdown is checked before each frame, so it may run out only within the last one,
    // which must also close the video. The limit of 100 ends the loop if the video stays up.
    while (network->showing() != Showing::Nothing && frames < 100) {
        EXPECT_FALSE(network->CountdownOver()) << "closed as soon as the countdown is over";
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "0.5 s of real time";
    EXPECT_EQ(runtime->time().gameTime(), gameTime) << "game time stood still";
    while (!player->done()) Frame();
    EXPECT_EQ(player->failedExpectations(), 0);
}

// `ad wait` must not wait for an ad that is not there: both commands are logged with their line
// and skipped.
TEST(AutomationPlayer, AdCommandsWithNoAdUpAreAnErrorLineAndTheScriptGoesOn) {
    engine::testing::LogCapture log;
    auto run = PlayGame("ad wait\nad close\nstate\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Contains(run.output, R"("screen":"Main")")) << run.output;
    std::vector<std::string> adErrors;
    for (const auto& e : log.errors())
        if (Contains(e, "ad ")) adErrors.push_back(e);
    EXPECT_EQ(adErrors, (std::vector<std::string>{
                            "script line 1: ad wait: no full-screen ad is up; skipped",
                            "script line 2: ad close: no full-screen ad is up; skipped"}));
}

TEST(AutomationPlayer, TheSameScriptAndSeedGiveTheSameOutputEveryRun) {
    const std::string script =
        "run 0.3\n"
        "flick 120 -500 0.13\n"
        "state\n"
        "run 1\n"
        "state\n"
        "run 5\n"
        "state\n"
        "flick -80 -700 0.1\n"
        "run 6\n"
        "state\n";
    app::AppOptions options = HeadlessOptions();
    // A fixed seed makes the game's chance repeat itself, and each PlayGame builds a new runtime,
    // so both runs start alike.
    options.seed = 7;
    auto first = PlayGame(script, options);
    auto second = PlayGame(script, options);
    EXPECT_EQ(std::count(first.output.begin(), first.output.end(), '\n'), 4);
    EXPECT_EQ(first.output, second.output);
    // The flick really threw the bottle: it is somewhere else a second later.
    std::istringstream lines(first.output);
    // Comparing the two runs alone would also pass if nothing ever moved, so the first two state
    // lines, one second of play apart, must differ.
    std::string afterFlick, oneSecondLater;
    std::getline(lines, afterFlick);
    std::getline(lines, oneSecondLater);
    EXPECT_NE(afterFlick, oneSecondLater);
}

}  // namespace

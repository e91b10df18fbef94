// The windowed game draws a frame only when what it shows changed. Played through the real
// frame with --check-redraws, which draws every frame anyway and fails the run when a frame the
// game would have left undrawn looks different from the last one it drew.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DrawnGame.h"
#include "PlayedMoves.h"
#include "app/AutomationPlayer.h"
#include "app/AutomationScript.h"
#include "app/FrontEnd.h"
#include "app/GameSetup.h"
#include "engine/Log.h"

namespace app::testing {
namespace {

using namespace testing_support;

struct CheckedRun {
    int exitCode = -1;
    long drawn = -1, undrawn = -1;  // from the run's "Frames:" line
    std::vector<std::string> misses;
};

CheckedRun PlayChecked(const std::string& scriptSource, const std::string& startScene = "Juego",
                       std::vector<std::pair<std::string, std::string>> settings = {}) {
    UseOffscreenDrivers();
    AppOptions options;
    options.store = ":memory:";
    options.date = engine::LocalDate{2026, 3, 1};
    options.language = "English";
    options.startScene = startScene;
    options.settingOverrides = std::move(settings);
    options.checkRedraws = true;
    options.screenshot = (std::filesystem::temp_directory_path() /
                          ("upend-redraws-" + std::to_string(::getpid()) + ".png"))
                             .string();
    CheckedRun run;
    const engine::Log::Sink previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
            const std::string text(line);
            std::smatch m;
            if (std::regex_search(text, m, std::regex(R"(Frames: (\d+) drawn, (\d+) left)"))) {
                run.drawn = std::stol(m[1]);
                run.undrawn = std::stol(m[2]);
            }
            if (text.find("Redraw check: frame") != std::string::npos) run.misses.push_back(text);
        });
    auto runtime = GameSetup::CreateRuntime(options);
    std::string error;
    auto script = AutomationScript::Parse(scriptSource, "test", error);
    EXPECT_TRUE(script) << error;
    std::ostringstream out;
    AutomationPlayer player(*runtime, std::move(*script), out);
    run.exitCode = RunWindowed(options, *runtime, &player);
    engine::Log::SetSink(previous);
    std::filesystem::remove(options.screenshot);
    return run;
}

// Landings, a run's end, menus and a typed nickname (its caret blinks), with rests in between:
// every frame that looked different from the last drawn one was drawn, and the frames at rest
// were not. The menus come after the first grab, when the hand over the cap no longer bobs (it
// would redraw every frame and hide a change the signature missed).
TEST(Redraws, EveryChangedFrameOfAPlayedGameIsDrawnAndTheRestsAreNot) {
    const std::string script = kNormalLanding + "run 2\n" + kFailLanding + "run 2\n" + kEndTheGame +
                               "run 2\n" +
                               "tap BotonOptions\nrun 1\ntap BotonHome\nrun 1\n"
                               "tap CajetinNick\nrun 1\ntype Ana\nrun 1\nbackspace\nrun 1.5\n";
    const CheckedRun run = PlayChecked(script);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.misses.empty())
        << run.misses.size()
        << " misses, the first: " << (run.misses.empty() ? "" : run.misses.front());
    ASSERT_GT(run.drawn, 0);
    // Seconds of rest after each move: a good share of the frames need no drawing.
    EXPECT_GT(run.undrawn, (run.drawn + run.undrawn) / 5) << run.drawn << " drawn";
}

// Flights as a player throws them, with the trail and the camera following: nothing missed.
TEST(Redraws, FlightsAndLandingsMissNoChange) {
    const CheckedRun run = PlayChecked(kEpicLanding + kSixSecondsInTheAir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.misses.empty())
        << run.misses.size()
        << " misses, the first: " << (run.misses.empty() ? "" : run.misses.front());
    EXPECT_GT(run.drawn, 0);
}

// A rewarded video watched from the missions screen: its countdown ticks over a still game, and
// closing it pays a star.
TEST(Redraws, AnAdsCountdownMissesNoChange) {
    const CheckedRun run = PlayChecked(
        // The first ad check after the video has loaded shows its button.
        "run 15\ntap BotonMisions\ntap anuncioMisionAd\nad wait\nad close\nrun 1\n"
        "tap BotonHome\nrun 1\nexpect texts.ContadorEstrellas 1\n",
        "Juego",
        {{"ads.init_seconds", "0"}, {"ads.load_seconds", "0.05"}, {"ads.rewarded_seconds", "3"}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.misses.empty())
        << run.misses.size()
        << " misses, the first: " << (run.misses.empty() ? "" : run.misses.front());
    EXPECT_GT(run.undrawn, 0);
}

// The intro: the logo, the privacy panel, the loading bar filling and the game scene taking over.
TEST(Redraws, TheIntroMissesNoChange) {
    const CheckedRun run = PlayChecked("start\nrun 2\n", "Intro");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.misses.empty())
        << run.misses.size()
        << " misses, the first: " << (run.misses.empty() ? "" : run.misses.front());
    EXPECT_GT(run.drawn, 0);
}

}  // namespace
}  // namespace app::testing

// The start-up figure the windowed game logs ("Juego: first frame after N ms"), which
// bench/startup reads: it counts the game's start, not the time a player spends reading the
// privacy panel before accepting it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "tests/app/DrawnGame.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace app::testing {
namespace {

using namespace std::chrono_literals;
using testing_support::GameProcess;
using testing_support::TempDir;

// Regression: on a fresh store the figure counted the 40 s a player read the panel.
TEST(StartupLine, TimeOnThePrivacyPanelIsNotCountedAsStartUp) {
    ASSERT_EQ(access(GameProcess::ExecutablePath().c_str(), X_OK), 0)
        << GameProcess::ExecutablePath() << " is not built";
    UseOffscreenDrivers();
    TempDir dir("upend-startup");
    const std::string script = dir.File("consent.txt");
    // A script steps 1/60 s of game time a frame, as fast as the frames are drawn: the panel
    // stays up for 1200 frames of the intro before the tap, most of the run's real time and
    // longer than the pictures and sounds take to be made (what start-up may still wait for).
    std::ofstream(script) << "run 20\ntap AceptarPolitica\nrun 1\nexpect scene Juego\n";
    const auto started = std::chrono::steady_clock::now();
    GameProcess game({"--store", dir.File("progress.db"), "--script", script, "--date",
                      "2026-03-01", "--lang", "English"},
                     dir.File("out.txt"), dir.File("err.txt"));
    ASSERT_TRUE(game.started());
    const std::regex figure(R"(\[info\] Juego: first frame after (\d+) ms)");
    std::smatch found;
    std::string log;
    while (std::chrono::steady_clock::now() - started < 60s) {
        log = GameProcess::ReadFile(dir.File("err.txt"));
        if (std::regex_search(log, found, figure)) break;
        std::this_thread::sleep_for(20ms);
    }
    const auto seen = std::chrono::steady_clock::now() - started;
    game.Kill();  // a window without a screenshot stays open once its script has ended
    ASSERT_FALSE(found.empty()) << "no start-up figure in the log:\n" << log;
    // Counted from the program's start, the figure would be all of that time.
    const double seenMs = std::chrono::duration<double, std::milli>(seen).count();
    EXPECT_LT(std::stoi(found[1]), seenMs / 2)
        << "the time on the panel was counted (" << seenMs << " ms to the line):\n"
        << log;
}

}  // namespace
}  // namespace app::testing

// The whole windowed run as `upend --screenshot` does it, on SDL's offscreen driver: the script
// plays to its end at 1/60 s a frame, the frame is drawn and saved as a PNG, and the exit code
// tells how it went.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "DrawnGame.h"
#include "app/AutomationPlayer.h"
#include "app/AutomationScript.h"
#include "app/FrontEnd.h"
#include "app/GameSetup.h"
#include "app/Screenshot.h"
#include "app/UiRenderer.h"
#include "engine/UiImage.h"

namespace app::testing {
namespace {

// exitCode starts at -1, a value no test expects, so a run that never gets as far as RunWindowed
// cannot be mistaken for a success or for a reported failure.
struct WindowedRun {
    int exitCode = -1;
    engine::Image shot;
    std::unique_ptr<engine::Runtime> runtime;  // as the run left it
};

// The store in memory and the fixed date, language and start scene make runs begin alike on any
// machine; a test then changes only the fields it is about.
AppOptions ShotOptions(const std::string& file) {
    AppOptions options;
    options.store = ":memory:";
    options.date = engine::LocalDate{2026, 3, 1};
    options.language = "English";
    options.startScene = "Juego";
    options.screenshot = file;
    return options;
}

// The script player is built on the runtime and on `out`, so both are created before it and stay
// alive through the RunWindowed call. An empty script leaves the player null; the tests that do so
// set screenshotFrames instead, to say when the picture is taken.
WindowedRun RunGame(AppOptions options, const std::string& scriptSource) {
    UseOffscreenDrivers();
    WindowedRun run;
    run.runtime = GameSetup::CreateRuntime(options);
    if (!run.runtime) return run;
    std::ostringstream out;
    std::unique_ptr<AutomationPlayer> player;
    if (!scriptSource.empty()) {
        std::string error;
        auto script = AutomationScript::Parse(scriptSource, "test", error);
        EXPECT_TRUE(script) << error;
        player = std::make_unique<AutomationPlayer>(*run.runtime, std::move(*script), out);
    }
    run.exitCode = RunWindowed(options, *run.runtime, player.get());
    run.shot = Screenshot::LoadPng(options.screenshot);
    return run;
}

// The process id keeps test processes that run side by side from writing the same picture; within
// one process the tests pass different names.
std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            (name + "-" + std::to_string(::getpid()) + ".png"))
        .string();
}

// Whether the screenshot shows the element's tint over much of one end of its rectangle (an end
// is clear of its label or icon).
bool ShowsTintOf(const WindowedRun& run, const std::string& name) {
    // A missing element and a hidden one both give false, so a false result does not tell them
    // apart.
    engine::Object* element = run.runtime->scene()->FindIncludingInactive(name);
    if (!element || !element->activeInHierarchy()) return false;
    const SDL_FRect r = UiRenderer::ScreenRect(*element, run.shot.width, run.shot.height);
    const engine::Color tint = element->Get<engine::UiImage>()->tint;
    // `from` and `to` are fractions of the width; the top and bottom fifths are left out to stay
    // clear of the edges. For a 200 x 50 element, 0.03 to 0.1 covers about 14 x 30 = 420 pixels,
    // and more than 168 of them (40%) must match.
    auto endShowsTint = [&](float from, float to) {
        int near = 0, all = 0;
        for (int y = static_cast<int>(r.y + r.h * 0.2f); y < r.y + r.h * 0.8f; ++y)
            for (int x = static_cast<int>(r.x + r.w * from); x < r.x + r.w * to; ++x) {
                const uint8_t* p = run.shot.At(x, y);
                ++all;
                // The tint runs from 0 to 1 and the pixels from 0 to 255. A tint channel of 0.5
                // becomes 127.5 and accepts 83 to 172; all three channels must be that close.
                if (std::abs(p[0] - tint.r * 255) < 45 && std::abs(p[1] - tint.g * 255) < 45 &&
                    std::abs(p[2] - tint.b * 255) < 45)
                    ++near;
            }
        return all > 0 && near * 10 > all * 4;
    };
    return endShowsTint(0.03f, 0.1f) || endShowsTint(0.9f, 0.97f);
}

TEST(WindowedGame, AScreenshotAfterSomeFramesShowsTheMainScreen) {
    AppOptions options = ShotOptions(TempFile("upend-main"));
    // With no script, the frame count alone ends the run, and the runtime must have stepped
    // exactly that often.
    options.screenshotFrames = 60;
    WindowedRun run = RunGame(options, "");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.shot.width, 540);
    ASSERT_EQ(run.shot.height, 960);
    EXPECT_EQ(run.runtime->time().frameCount(), 60u);
    EXPECT_TRUE(ShowsTintOf(run, "BotonMisions"));
    EXPECT_TRUE(ShowsTintOf(run, "BotonOptions"));
    std::filesystem::remove(options.screenshot);
}

TEST(WindowedGame, AScriptPlaysToItsEndBeforeTheScreenshot) {
    AppOptions options = ShotOptions(TempFile("upend-options"));
    WindowedRun run =
        RunGame(options, "run 0.5\ntap BotonOptions\nrun 0.5\nexpect screen Options\n");
    EXPECT_EQ(run.exitCode, 0);
    // 30 + 2 + 30 frames of exactly 1/60 s.
    EXPECT_EQ(run.runtime->time().frameCount(), 62u);
    EXPECT_NEAR(run.runtime->time().realTimeSinceStartup(), 62 / 60.0, 1e-4);
    // The menu's button must be gone from the picture as well as the Options screen's being there,
    // so the tap's effect is checked in what was drawn, not only by the script's own expectation.
    EXPECT_FALSE(ShowsTintOf(run, "BotonMisions"));
    EXPECT_TRUE(ShowsTintOf(run, "ComprarRegalo"));
    std::filesystem::remove(options.screenshot);
}

TEST(WindowedGame, AFailedExpectationOrAnUnwritableScreenshotExitsWithOne) {
    AppOptions options = ShotOptions(TempFile("upend-expect"));
    EXPECT_EQ(RunGame(options, "run 0.1\nexpect screen Options\n").exitCode, 1);
    std::filesystem::remove(options.screenshot);
    options.screenshot = "/nonexistent-folder/shot.png";
    // There is no script this time, so a failed expectation cannot be the cause of the 1: only
    // saving the picture can fail.
    options.screenshotFrames = 1;
    EXPECT_EQ(RunGame(options, "").exitCode, 1);
}

TEST(WindowedGame, AWindowOfAnotherShapeIsFilledByTheGame) {
    // 740 x 960 points: the game's screen is the whole window, the menu centred on it.
    AppOptions options = ShotOptions(TempFile("upend-wide"));
    // Only the width is changed; the height stays at the default, which the checks below take to
    // be 960.
    options.width = 740;
    options.screenshotFrames = 60;
    WindowedRun run = RunGame(options, "");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.runtime->device().screenWidth, 740);
    EXPECT_EQ(run.runtime->device().screenHeight, 960);
    ASSERT_EQ(run.shot.width, 740);
    EXPECT_TRUE(ShowsTintOf(run, "BotonMisions"));
    EXPECT_TRUE(ShowsTintOf(run, "BotonOptions"));
    std::filesystem::remove(options.screenshot);

    UseOffscreenDrivers();
    Window window({"Upend test", 740, 960});
    ASSERT_TRUE(window.ok());
    EXPECT_EQ(window.gameRect().x, 0);
    EXPECT_EQ(window.gameRect().w, 740);
    // One window point is one game unit with no side bars: 100 stays 100, and half of the width is
    // 740 / 2 = 370.
    const engine::Vec2 corner = window.PointToGame(100, 0);
    EXPECT_FLOAT_EQ(corner.x, 100);
    EXPECT_FLOAT_EQ(corner.y, 0);
    EXPECT_FLOAT_EQ(window.FractionToGame(0.5f, 0.5f).x, 370);
}

TEST(WindowedGame, TheDeviceIsTheWindowsAndTheScreenIsKeptAwakeInTheGameScene) {
    AppOptions options = ShotOptions(TempFile("upend-device"));
    options.screenshotFrames = 2;
    options.dpi = 320;
    WindowedRun run = RunGame(options, "");
    ASSERT_EQ(run.exitCode, 0);
    const engine::Device& device = run.runtime->device();
    EXPECT_EQ(device.screenWidth, 540);
    EXPECT_EQ(device.screenHeight, 960);
    EXPECT_FLOAT_EQ(device.dpi, 320);
    EXPECT_EQ(device.language, "English");
    EXPECT_TRUE(device.keepScreenOn);
    EXPECT_TRUE(static_cast<bool>(device.openUrl));
    // The banner layout was made for this screen: 50 points of 2 pixels at 320 dpi.
    const engine::Camera* camera = run.runtime->scene()->mainCamera();
    // The banner takes 50 x 2 = 100 of the 960 rows, which leaves the camera about 0.896 of the
    // height.
    EXPECT_NEAR(camera->viewport.height, 1.0f - 100.0f / 960.0f, 1e-4);
    std::filesystem::remove(options.screenshot);
}

}  // namespace
}  // namespace app::testing

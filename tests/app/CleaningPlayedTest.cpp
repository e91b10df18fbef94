// The cleaning box reached where the marks are: on the Game screen, after landings, a player opens
// it, reads the counts, sweeps, and the next grab slides it away, all by taps and flicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "scenes/ui/UiStyle.h"
#include "tests/app/AppFixture.h"
#include "tests/app/PlayedMoves.h"
#include "tests/engine/LogCapture.h"

namespace {

using namespace testing_support;

// Adds up the objects under the three floor mark tags. Marks being swept away no longer count
// here, although Swept below can still find them on screen.
size_t MarksOnTheFloor(const engine::Scene& scene) {
    return scene.FindAllWithTag("ManchaSueloDorada").size() +
           scene.FindAllWithTag("ManchaSueloAzul").size() +
           scene.FindAllWithTag("ManchaSueloRoja").size();
}

// All three scripts play on one runtime, so marks, points and the open box carry over from each to
// the next.
TEST(CleaningPlayed, OnTheGameScreenTheBoxCountsSweepsAndTheNextGrabClosesIt) {
    std::unique_ptr<engine::Runtime> runtime = app::GameSetup::CreateRuntime(HeadlessOptions());
    ASSERT_TRUE(runtime);
    // Capturing starts before the first script, so the check at the end covers the errors of all
    // three.
    engine::testing::LogCapture log;
    // Two normal landings and one fail leave three marks, which the box later reads as 2 blue and
    // 1 red. The fail comes last, which is why the points are 0 afterwards.
    ScriptRun landed = PlayScript(
        *runtime, "run 0.2\n" + Times(2, kNormalLanding) + kFailLanding + "expect screen Game\n");
    EXPECT_EQ(landed.exitCode, 0);
    engine::Scene& scene = *runtime->scene();
    ASSERT_EQ(MarksOnTheFloor(scene), 3u);

    // The key sits clear of the banner and of the resting bottle's cap.
    engine::Object* key = scene.Find("MinimenuBorrar");
    ASSERT_NE(key, nullptr) << "no cleaning key on the Game screen";
    const auto& rect = *key->Get<engine::UiRect>();
    EXPECT_LE(rect.CanvasCentre().y + rect.size.y / 2, scenes::ui::kBannerClearance);
    const float w = static_cast<float>(runtime->device().screenWidth);
    const float h = static_cast<float>(runtime->device().screenHeight);
    // The cap is projected from the world to screen pixels, then converted to canvas units, the
    // space the key's rectangle is tested in. Both steps must use the same width and height.
    const engine::Vec3 cap =
        scene.mainCamera()->WorldToScreenPoint(scene.Find("Tapon")->position(), w, h);
    EXPECT_FALSE(rect.Contains(engine::UiSystem::ScreenToCanvas({cap.x, cap.y}, w, h)));

    // The counts are read a second after the tap, with the box open. `held false` checks that
    // tapping the key did not also grab the bottle behind it.
    ScriptRun swept = PlayScript(*runtime,
                                 "tap MinimenuBorrar\n"
                                 "run 1\n"
                                 "expect screen Game\n"
                                 "expect held false\n"
                                 "expect texts.TextoContadorDorados Goldenspots: 0\n"
                                 "expect texts.TextoContadorAzules Bluespots: 2\n"
                                 "expect texts.TextoContadorRojos Redspots: 1\n"
                                 "tap BtnBorrar\n"
                                 "run 0.5\n"
                                 "expect texts.TextoContadorAzules Bluespots: 0\n"
                                 "expect texts.TextoContadorRojos Redspots: 0\n"
                                 "expect points 0\n");
    EXPECT_EQ(swept.exitCode, 0);
    EXPECT_EQ(MarksOnTheFloor(*runtime->scene()), 0u);
    EXPECT_NE(runtime->scene()->Find("Cuadro"), nullptr) << "the box stays open after a sweep";

    // The next throw's grab slides the open box away.
    ScriptRun thrown = PlayScript(*runtime, kFailLanding + "expect held false\n");
    EXPECT_EQ(thrown.exitCode, 0);
    EXPECT_EQ(MarksOnTheFloor(*runtime->scene()), 1u) << "the flick grabbed the bottle";
    EXPECT_EQ(runtime->scene()->Find("Cuadro"), nullptr);
    // Only errors mentioning a script line fail the test; other logged errors are let through.
    for (const std::string& error : log.errors())
        EXPECT_FALSE(Contains(error, "script line")) << error;
}

// Counts the marks still being carried off. Destroyed objects are skipped because they can remain
// in the scene's list after their destruction.
size_t Swept(const engine::Scene& scene) {
    size_t n = 0;
    for (const engine::Object* o : scene.objects())
        if (!o->destroyed() && o->name() == "ManchaBarrida") ++n;
    return n;
}

// Regression: SWEEP made the marks vanish in one frame.
TEST(CleaningPlayed, TheSweepCarriesTheMarksAwayAcrossTheTableAndEnds) {
    std::unique_ptr<engine::Runtime> runtime = app::GameSetup::CreateRuntime(HeadlessOptions());
    ASSERT_TRUE(runtime);
    ScriptRun landed = PlayScript(*runtime, "run 0.2\n" + Times(2, kNormalLanding) + kFailLanding +
                                                "tap MinimenuBorrar\nrun 1\n");
    EXPECT_EQ(landed.exitCode, 0);
    ASSERT_EQ(MarksOnTheFloor(*runtime->scene()), 3u);
    // Three frames is early enough to catch the sweep under way: the marks have already left the
    // count, but their three objects must still exist.
    ScriptRun swept = PlayScript(*runtime, "tap BtnBorrar\nframes 3\n");
    EXPECT_EQ(swept.exitCode, 0);
    EXPECT_EQ(MarksOnTheFloor(*runtime->scene()), 0u) << "the marks are counted gone at once";
    EXPECT_EQ(Swept(*runtime->scene()), 3u) << "nothing left to see swept";
    // 0.7 s is 42 more frames, by which time the swept objects must be gone. The last check makes
    // sure none has returned to the count as a floor mark.
    PlayScript(*runtime, "run 0.7\n");
    EXPECT_EQ(Swept(*runtime->scene()), 0u) << "the sweep never ends";
    EXPECT_EQ(MarksOnTheFloor(*runtime->scene()), 0u);
}

}  // namespace

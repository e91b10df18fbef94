// The cap is the only way to start a run, so a finger must find it: on a 360 x 640 dp phone
// (540 x 960 pixels at 240 dpi, under its banner) a press anywhere within a 48 dp square round
// the drawn cap grabs the bottle, and a press well beside it does not.
#include <gtest/gtest.h>

#include "game/GameSceneFixture.h"

namespace {

constexpr float kPixelsPerDp = 1.5f;

class CapTarget : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        runtime.device().screenWidth = 540;
        runtime.device().screenHeight = 960;
        runtime.device().dpi = 240;
        GameSceneFixture::SetUp();
        Frames(30);  // the banner layout is made and the bottle stands still
    }

    // A press `dx`, `dy` dp from the drawn cap's centre, through the real frame.
    bool PressGrabs(float dx, float dy) {
        const engine::Vec2 cap = CapOnScreen();
        Press({cap.x + dx * kPixelsPerDp, cap.y + dy * kPixelsPerDp});
        const bool grabbed = bottle().botellaAgarrada;
        Release();
        runtime.LoadSceneNow(scenes::kGameSceneName);  // the bottle back where it stood
        Frames(30);
        return grabbed;
    }
};

TEST_F(CapTarget, APressWithinA48DpSquareRoundTheCapGrabsTheBottle) {
    ASSERT_LT(scene().mainCamera()->viewport.height, 1.0f) << "the banner's strip is left free";
    const float edge = 23;  // dp from the centre, just inside the square's side
    const struct {
        float dx, dy;
    } presses[] = {{0, 0},       {edge, 0},     {-edge, 0},    {0, edge},     {0, -edge},
                   {edge, edge}, {-edge, edge}, {edge, -edge}, {-edge, -edge}};
    for (const auto& p : presses) {
        SCOPED_TRACE(testing::Message() << p.dx << ", " << p.dy << " dp");
        EXPECT_TRUE(PressGrabs(p.dx, p.dy));
    }
}

TEST_F(CapTarget, APressWellBesideTheCapOrAboveItGrabsNothing) {
    EXPECT_FALSE(PressGrabs(60, 0));
    EXPECT_FALSE(PressGrabs(-60, 0));
    EXPECT_FALSE(PressGrabs(0, -60));
}

}  // namespace

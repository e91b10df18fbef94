// The view follows a long flight: the camera turns up after the climbing bottle and widens a
// little, comes back to the resting view once it rests, and the cap is grabbed where it is drawn
// as soon as the landing is judged.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/GameSceneFixture.h"

namespace {

using testing_support::GameSceneFixture;

class FlightView : public GameSceneFixture {
protected:
    float Fov() { return scene().mainCamera()->verticalFovDegrees; }
    float Pitch() { return scene().mainCamera()->PitchDegrees(); }
    // Screen pixels per world unit at the bottle's depth in the resting view.
    float PixelsPerUnit() {
        const engine::Vec3 cap = bottleObject().FindChild("Tapon")->position();
        return OnScreen(cap).y - OnScreen(cap + engine::Vec3{0, 1, 0}).y;
    }
};

TEST_F(FlightView, AHighFlightTurnsTheViewUpWhichComesBackAndTheCapIsGrabbedWhereItIsDrawn) {
    Frames(10);
    const float resting = Fov();
    ASSERT_EQ(Pitch(), 0);
    Flick(0, -17 * PixelsPerUnit(), 3);  // a fast swipe straight up: a flight of several seconds
    float widest = resting, highestUp = 0, bottleHighest = -100;
    while (!(bottle().yaColisiono && !bottle().touchBlocked)) {
        Frames(1);
        widest = std::max(widest, Fov());
        highestUp = std::max(highestUp, -Pitch());
        bottleHighest = std::max(bottleHighest, bottleObject().position().y);
        ASSERT_LT(runtime.time().gameTime(), 30) << "the flight was never judged";
    }
    EXPECT_GT(bottleHighest, 40) << "far above the resting view, which shows up to about 28";
    EXPECT_GT(highestUp, 45) << "the view turns up after the bottle";
    EXPECT_GT(widest, resting + 10);
    EXPECT_LE(widest, 90.001f) << "widening stays moderate";

    // Judged, the view settling home in one move (under a second): a touch on the cap where it is
    // drawn grabs at once.
    Press(CapOnScreen());
    EXPECT_TRUE(bottle().botellaAgarrada);
    Release();
    Frames(300);
    EXPECT_NEAR(Fov(), resting, 0.5f) << "the view comes back to rest";
    EXPECT_EQ(Pitch(), 0) << "level again, exactly";
}

// The first widening view changed while the finger dragged the bottle up: the same pixel then
// meant a higher point, and the anchor ran ahead of the finger to its height limit.
TEST_F(FlightView, TheViewHoldsWhileTheFingerDragsTheBottleSoTheAnchorStaysUnderIt) {
    Frames(10);
    const float resting = Fov();
    const engine::Vec2 cap = CapOnScreen();
    const float perUnit = PixelsPerUnit();
    Press(cap);
    ASSERT_TRUE(bottle().botellaAgarrada);
    const engine::Vec2 top{cap.x, cap.y - perUnit * 20};  // 20 units higher
    for (int i = 1; i <= 40; ++i) {
        MoveTo({cap.x, cap.y + (top.y - cap.y) * static_cast<float>(i) / 40});
        ASSERT_FLOAT_EQ(Fov(), resting) << "frame " << i;
    }
    Frames(5);  // the finger stays: the anchor reaches the point under it on the bottle's plane
    const engine::Ray ray = scene().mainCamera()->ScreenPointToRay(
        top, static_cast<float>(runtime.device().screenWidth),
        static_cast<float>(runtime.device().screenHeight));
    const engine::Vec3 underFinger = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    EXPECT_NEAR(bottle().posicionAnclaje->position().y, underFinger.y, 0.05f);
    EXPECT_GT(underFinger.y, 15);
    Release();
}

}  // namespace

// Switching screens by tapping: the screen shown slides in (the main screen from the left, the
// others from the right) and stands still at its place within a quarter of a second.
#include <gtest/gtest.h>

#include "game/MenusFixture.h"

namespace {

class ScreenTransitionTest : public testing_support::MenusFixture {
protected:
    float X(const std::string& name) {
        return scene().Find(name)->Get<engine::UiRect>()->CanvasCentre().x;
    }
    // Frames (of 1/60 s) until the element stops moving, and whether it came from the right.
    std::pair<int, bool> Slide(const std::string& name) {
        const float first = X(name);
        int frames = 0;
        float last = first;
        for (; frames < 60; ++frames) {
            Frames(1);
            const float now = X(name);
            if (std::abs(now - last) < 1e-4f) break;
            last = now;
        }
        return {frames, first > last};
    }
};

TEST_F(ScreenTransitionTest, ScreensSlideInAndSettleWithinAQuarterSecond) {
    Frames(60);
    Tap("BotonOptions");
    const auto [toOptions, fromRight] = Slide("ComprarRegalo");
    EXPECT_GT(toOptions, 2) << "the screen pops in";
    EXPECT_LE(toOptions, 15);
    EXPECT_TRUE(fromRight);
    Tap("BotonHome");
    const auto [home, fromRightAgain] = Slide("BotonMisions");
    EXPECT_GT(home, 2);
    EXPECT_LE(home, 15);
    EXPECT_FALSE(fromRightAgain) << "home comes back from the left";
    // Settled where the layout puts it: a second visit starts from the same place.
    const float settled = X("BotonMisions");
    Tap("BotonScores");
    Frames(20);
    Tap("BotonHome");
    Frames(20);
    EXPECT_FLOAT_EQ(X("BotonMisions"), settled);
}

}  // namespace

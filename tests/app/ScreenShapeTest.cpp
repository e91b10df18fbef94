// Every portrait screen shape is filled: the sky and the table reach every edge, and the UI
// canvas stays whole, fitted and centred, inside.
#include <gtest/gtest.h>

#include "DrawnGame.h"
#include "app/UiRenderer.h"
#include "scenes/IntroScene.h"

namespace app::testing {
namespace {

struct ShapeCase {
    int width, height;
};

class ScreenShape : public ::testing::TestWithParam<ShapeCase> {};

bool Sky(const MeanColor& c) { return c.b > c.r + 50; }
bool Wood(const MeanColor& c) { return c.r > c.b + 40 && c.g > c.b; }

TEST_P(ScreenShape, SkyAndTableReachEveryEdgeWithTheMenuCentredInside) {
    const auto [w, h] = GetParam();
    DrawnGame game(60, w, h);
    const engine::Image shot = game.Draw();
    ASSERT_EQ(shot.width, w);
    ASSERT_EQ(shot.height, h);
    // The top and bottom rows, and the side columns at mid-height: sky, table, sky.
    EXPECT_TRUE(Sky(MeanOf(shot, 0, 0, w, 1))) << "top row";
    EXPECT_TRUE(Wood(MeanOf(shot, 0, h - 1, w, h))) << "bottom row";
    EXPECT_TRUE(Sky(MeanOf(shot, 0, h / 2, 1, h / 2 + 40))) << "left edge";
    EXPECT_TRUE(Sky(MeanOf(shot, w - 1, h / 2, w, h / 2 + 40))) << "right edge";
    // The menu is whole and centred: the logo and the outer keys sit inside the screen,
    // symmetric about its middle.
    const SDL_FRect logo = UiRenderer::ScreenRect(game.Find("Logo"), w, h);
    EXPECT_NEAR(logo.x + logo.w / 2, w / 2.0, 2);
    const SDL_FRect left = UiRenderer::ScreenRect(game.Find("BotonMisions"), w, h);
    const SDL_FRect right = UiRenderer::ScreenRect(game.Find("BotonOptions"), w, h);
    EXPECT_GT(left.x, 0);
    EXPECT_LT(right.x + right.w, w);
    EXPECT_NEAR(left.x, w - (right.x + right.w), 2);
}

TEST_P(ScreenShape, TheLoadingScreensSkyReachesEveryEdge) {
    const auto [w, h] = GetParam();
    DrawnGame game(0, w, h);
    game.runtime().LoadSceneNow(scenes::kIntroSceneName);
    const engine::Image shot = game.Draw();
    // The sky lightens downwards: the bottom row is its pale foot, not a band of another colour.
    const MeanColor top = MeanOf(shot, 0, 0, w, 1), bottom = MeanOf(shot, 0, h - 1, w, h);
    EXPECT_TRUE(Sky(top));
    EXPECT_GT(bottom.r, top.r + 60) << "a band under the sky";
    const MeanColor left = MeanOf(shot, 0, h / 2, 1, h / 2 + 1);
    const MeanColor inside = MeanOf(shot, w / 20, h / 2, w / 20 + 1, h / 2 + 1);
    EXPECT_NEAR(left.b, inside.b, 25) << "a band beside the sky";
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShape,
                         ::testing::Values(ShapeCase{1080, 2400}, ShapeCase{1536, 2048},
                                           ShapeCase{1080, 2520}, ShapeCase{540, 960}));

}  // namespace
}  // namespace app::testing

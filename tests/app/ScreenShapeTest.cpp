// Every portrait screen shape is filled: the sky and the table reach every edge, and the UI
// canvas stays whole, fitted and centred, inside.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawnGame.h"
#include "app/UiRenderer.h"
#include "game/CanvasScript.h"
#include "game/progress/SavedProgress.h"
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

// The shapes players bring, portrait and landscape, with their densities: phones, a tablet, a
// desktop window and phone browsers (CSS pixels, one to the dp).
struct Device {
    int width, height;
    float dpi;
};
const Device kDevices[] = {{1080, 2400, 420}, {720, 1280, 320}, {1536, 2048, 264}, {1920, 1080, 96},
                           {412, 915, 160},   {360, 800, 160},  {390, 844, 160},   {915, 412, 160}};

class EveryShape : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        const Device d = GetParam();
        game_ = std::make_unique<DrawnGame>(0, d.width, d.height);
        game_->runtime().device().dpi = d.dpi;
        game_->runtime().LoadSceneNow(scenes::kGameSceneName);
        game_->Step(60);
    }
    DrawnGame& game() { return *game_; }
    float PixelsPerDp() const { return GetParam().dpi / 160; }
    bool Sideways() const { return GetParam().width > GetParam().height; }
    void Tap(const std::string& name) {
        engine::Object* o = game().scene().Find(name);
        ASSERT_TRUE(o) << "no shown element named " << name;
        const SDL_FRect r = UiRenderer::ScreenRect(*o, GetParam().width, GetParam().height);
        const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        game().runtime().pointer().Feed(true, at);
        game().Step(1);
        game().runtime().pointer().Feed(false, at);
        game().Step(1);
    }
    // The four corners of the window, each a small square.
    std::vector<MeanColor> Corners(const engine::Image& shot) {
        const int w = shot.width, h = shot.height, k = 6;
        return {MeanOf(shot, 0, 0, k, k), MeanOf(shot, w - k, 0, w, k),
                MeanOf(shot, 0, h - k, k, h), MeanOf(shot, w - k, h - k, w, h)};
    }

private:
    std::unique_ptr<DrawnGame> game_;
};

// Keys at least 48 dp and words at least 12 dp as drawn, or, on a phone on its side where the
// portrait menus would shrink below that, the notice to turn it, over the whole window.
TEST_P(EveryShape, KeysAndWordsKeepTheirSizeOrThePhoneIsAskedToTurn) {
    const Device d = GetParam();
    engine::Object& notice = game().Find("AvisoGirarTelefono");
    const float scale = std::min(d.width / 1080.0f, d.height / 1920.0f);  // pixels per unit
    const SDL_FRect key = UiRenderer::ScreenRect(game().Find("BotonMisions"), d.width, d.height);
    // The key's picture leaves 24 of its 170 units to its shadow.
    const float keyDp = key.h * 146 / 170 / PixelsPerDp();
    if (keyDp >= 48) {
        EXPECT_FALSE(notice.activeInHierarchy()) << "the notice over a menu that fits";
        EXPECT_GE(36 * scale / PixelsPerDp(), 12 - 0.01) << "the smallest words under 12 dp";
        return;
    }
    ASSERT_TRUE(Sideways()) << "an upright screen whose keys are " << keyDp << " dp";
    ASSERT_TRUE(notice.activeInHierarchy()) << "keys of " << keyDp << " dp and no notice";
    const engine::UiText& words = *game().Find("TextoGirarTelefono").Get<engine::UiText>();
    EXPECT_GE(words.fontSize * scale / PixelsPerDp(), 12);
    EXPECT_EQ(words.text, "Turn your phone upright to play");
    // It covers the window and takes the taps meant for the menu under it.
    const engine::Image shot = game().Draw();
    for (const MeanColor& c : Corners(shot)) EXPECT_GT(c.b, c.r + 60) << "a corner not covered";
    Tap("BotonMisions");
    EXPECT_EQ(game().Find("Canvas").Get<CanvasScript>()->currentCanvasMenu, CanvasMenu::Main);
}

// Regression: on a tablet or a desktop window the gift's shade was a dark column with the bright
// sky at both sides, and on a 20:9 phone the strip with the table stayed undimmed.
TEST_P(EveryShape, TheGiftsShadeDimsTheWholeWindow) {
    if (Sideways() && game().Find("AvisoGirarTelefono").activeInHierarchy()) GTEST_SKIP();
    progress::SavedProgress(game().runtime().store()).Set(progress::kEstrellas, 3);
    game().runtime().LoadSceneNow(scenes::kGameSceneName);
    game().Step(60);
    Tap("BotonOptions");
    game().Step(30);
    const std::vector<MeanColor> before = Corners(game().Draw());
    Tap("ComprarRegalo");
    game().Step(30);
    const std::vector<MeanColor> after = Corners(game().Draw());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(after[i].r + after[i].g + after[i].b,
                  0.7 * (before[i].r + before[i].g + before[i].b))
            << "a corner left undimmed";
    }
}

// Regression: the intro and its privacy panel stood on flat blue bands with hard seams beside
// the sky on screens wider than 4:3.
TEST_P(EveryShape, TheIntrosSkyReachesEverySideWithoutASeam) {
    const Device d = GetParam();
    game().runtime().LoadSceneNow(scenes::kIntroSceneName);
    game().Step(2);
    const engine::Image shot = game().Draw();
    // Along rows near the top and the foot, where the panel is not, the colour changes only
    // gradually from one side to the other (soft clouds, no band's edge).
    for (const int y : {d.height / 40, d.height - d.height / 40}) {
        SCOPED_TRACE(y);
        for (int x = 1; x < d.width; ++x) {
            const uint8_t* a = shot.At(x - 1, y);
            const uint8_t* b = shot.At(x, y);
            ASSERT_LE(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]), 30)
                << "a seam at x = " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, EveryShape, ::testing::ValuesIn(kDevices), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShape,
                         ::testing::Values(ShapeCase{1080, 2400}, ShapeCase{1536, 2048},
                                           ShapeCase{1080, 2520}, ShapeCase{540, 960}));

}  // namespace
}  // namespace app::testing

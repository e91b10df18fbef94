// The table fills the world below its far edge on every screen shape while the camera pulls
// back after a high flight: played with a real flick through the real frame, each sampled frame
// checked for the sky showing under the table or beside its top's back corners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "DrawnGame.h"
#include "PlayedMoves.h"
#include "app/AutomationPlayer.h"
#include "app/AutomationScript.h"
#include "app/ImageScaler.h"
#include "app/Screenshot.h"
#include "app/WorldRenderer.h"

namespace app::testing {
namespace {

struct Shape {
    int width, height;
};

// The table top's far edge, where it meets the sky (world units).
constexpr engine::Vec3 kFarEdge{0, -6, 10};
// Frames between two checked ones, and the antialiased rows at the edge left unchecked.
constexpr int kSampleEvery = 3;
constexpr int kEdgeRows = 2;
// World units about the bottle's origin that hold all of it, turned any way.
constexpr float kBottleReach = 4.5f;

// The bottle and its trail on screen (its pale plastic may match the pale sky at the horizon).
SDL_Rect BottleBox(DrawnGame& game) {
    const engine::Vec3 at = game.Find("Botella").position();
    const engine::Vec3 a = game.Project(at + engine::Vec3{-kBottleReach, kBottleReach, 0});
    const engine::Vec3 b = game.Project(at + engine::Vec3{kBottleReach, -kBottleReach, 0});
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x) + 1,
            static_cast<int>(b.y - a.y) + 1};
}

// With UPEND_SHOT_DIR set, keeps `shot` there to look at.
void SaveShot(const engine::Image& shot, const std::string& what, int w, int h) {
    if (const char* dir = std::getenv("UPEND_SHOT_DIR"))
        Screenshot::SavePng(shot, std::string(dir) + "/" + what + "-" + std::to_string(w) + "x" +
                                      std::to_string(h) + ".png");
}

class PulledBackView : public ::testing::TestWithParam<Shape> {};

// Pixels below `fromRow` and outside `skip` that show the sky's own picture as the world draws
// it there (a plain copy: the same colours but for rounding).
int SkyPixelsBelow(const engine::Image& shot, const engine::Image& sky, const SDL_Rect& viewport,
                   int fromRow, const SDL_Rect& skip) {
    int count = 0;
    for (int y = std::max(fromRow, viewport.y); y < viewport.y + viewport.h; ++y)
        for (int x = viewport.x; x < viewport.x + viewport.w; ++x) {
            if (x >= skip.x && x < skip.x + skip.w && y >= skip.y && y < skip.y + skip.h) continue;
            const uint8_t* p = shot.At(x, y);
            const uint8_t* s = sky.At(x - viewport.x, y - viewport.y);
            if (std::abs(p[0] - s[0]) + std::abs(p[1] - s[1]) + std::abs(p[2] - s[2]) <= 6) ++count;
        }
    return count;
}

TEST_P(PulledBackView, NoSkyShowsBelowTheTablesFarEdgeThroughAHighFlight) {
    const auto [w, h] = GetParam();
    DrawnGame game(60, w, h);
    std::string error;
    auto script = AutomationScript::Parse(testing_support::kTenSecondsInTheAir, "test", error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out;
    AutomationPlayer player(game.runtime(), std::move(*script), out);
    const engine::Camera& camera = *game.scene().mainCamera();
    const float restingFov = camera.verticalFovDegrees;
    const SDL_Rect viewport = WorldRenderer::ViewportPixels(camera, w, h);
    const engine::Image sky =
        ImageScaler::Resize(*SharedAssets().art().Find("sky"), viewport.w, viewport.h);
    float widestChecked = 0;
    engine::Image widestShot;
    for (int frame = 0; !player.done(); ++frame) {
        player.BeforeFrame();
        game.Step(1);
        player.AfterFrame();
        if (frame % kSampleEvery != 0) continue;
        const float edgeRow = game.Project(kFarEdge).y;
        if (edgeRow >= static_cast<float>(h)) continue;  // the table is all below the view
        const engine::Image shot = game.Draw();
        const int fromRow = static_cast<int>(std::ceil(edgeRow)) + kEdgeRows;
        const int skyPixels = SkyPixelsBelow(shot, sky, viewport, fromRow, BottleBox(game));
        if (skyPixels > 0) {
            SaveShot(shot, "sky-under-the-table", w, h);
            FAIL() << skyPixels << " pixels of sky below the far edge (row " << edgeRow
                   << ") in frame " << frame << ", field of view " << camera.verticalFovDegrees;
        }
        if (camera.verticalFovDegrees > widestChecked) {
            widestChecked = camera.verticalFovDegrees;
            widestShot = shot;
        }
    }
    // The flight pulled the camera back while the table was in view.
    EXPECT_GT(widestChecked, restingFov + 15);
    SaveShot(widestShot, "pulled-back", w, h);
}

// Portrait phones from 16:9 to 20:9, a 4:3 tablet, a desktop window and phone browsers, and the
// far ends of the shapes: a 21:9 phone upright and a 21:9 window.
INSTANTIATE_TEST_SUITE_P(Shapes, PulledBackView,
                         ::testing::Values(Shape{1080, 2400}, Shape{720, 1280}, Shape{1536, 2048},
                                           Shape{1920, 1080}, Shape{412, 915}, Shape{360, 800},
                                           Shape{390, 844}, Shape{1080, 2520}, Shape{2520, 1080},
                                           Shape{1440, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace app::testing

// How the world reads on screen: the bottle standing on the table's top, the landing marks
// lying on that top, and the liquid in the bottle keeping level as the bottle turns.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "DrawnGame.h"
#include "engine/Liquid.h"
#include "engine/Sprite.h"
#include "game/ControlBotella.h"
#include "scenes/BottleShape.h"

namespace app::testing {
namespace {

using engine::Image;
using engine::Object;
using engine::Vec3;

// The table's top as the camera sees it at z = 0 under the bottle: the screen rows of its far
// and near edges (the top is drawn between them; the front face below the near edge).
struct TableTop {
    float farY, nearY;
};

TableTop TopOfTable(DrawnGame& game) {
    const auto* top = game.Find("Suelo").Get<engine::Sprite>();
    const float x = game.Find("Suelo").position().x;
    const float farZ = top->offset.y + top->size.y / 2, nearZ = top->offset.y - top->size.y / 2;
    return {game.Project({x, -6, farZ}).y, game.Project({x, -6, nearZ}).y};
}

TEST(TableShot, TheBottleStandsOnTheTablesTopNotOnItsFrontFace) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    Object& bottle = game.Find("Botella");
    auto [with, without] = [&] {
        Image w = game.Draw();
        bottle.SetActive(false);
        Image wo = game.Draw();
        bottle.SetActive(true);
        return std::pair{w, wo};
    }();
    const Difference d = Compare(with, without);
    ASSERT_GT(d.count, 1000);
    const TableTop table = TopOfTable(game);
    // The bottle's base is its lowest drawn row: on the top, clear of the near edge.
    const float base = game.Project({bottle.position().x, -6, 0}).y;
    EXPECT_NEAR(d.maxY, base, 4);
    EXPECT_GT(d.maxY, table.farY);
    EXPECT_LT(d.maxY, table.nearY - 5) << "the base sits on the front face";
    // Just under the base the table's top shows, and below the near edge its darker front face.
    const MeanColor top =
        MeanOf(without, 0, static_cast<int>(base) + 2, kScreenW, static_cast<int>(table.nearY) - 6);
    const MeanColor front =
        MeanOf(without, 0, static_cast<int>(table.nearY) + 6, kScreenW, kScreenH);
    EXPECT_GT(top.r + top.g + top.b, front.r + front.g + front.b + 60);
}

TEST(TableShot, LandingMarksLieFlatOnTheTopAroundTheBottlesBase) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    game.Find("Botella").SetPosition({0, 12, 0});  // out of the way
    auto& controller = *game.Find("Botella").Get<ControlBotella>();
    const TableTop table = TopOfTable(game);
    for (const engine::ObjectTemplate* recipe :
         {&controller.prefabSueloFail, &controller.prefabSueloWin, &controller.prefabSueloEpic}) {
        const Image before = game.Draw();
        Object& mark = game.scene().Instantiate(*recipe, {1, -6, 0});
        const Difference d = Compare(game.Draw(), before);
        SCOPED_TRACE(mark.name());
        ASSERT_GT(d.count, 400) << "hard to see at a glance";
        EXPECT_GT(d.minY, table.farY);
        EXPECT_LT(d.maxY, table.nearY) << "spills over the front edge";
        // Flat: foreshortened by the camera's angle, yet a clear blob, not a thin line.
        EXPECT_LT(d.height(), d.width() * 0.75);
        EXPECT_GT(d.height(), d.width() * 0.25);
        game.scene().Destroy(mark);
        game.Step(1);
    }
}

// The liquid drawn alone, in a colour of its own: the frame with it against the frame with
// none. Its front layer is swapped for the back one so that the label does not hide it.
class WaterShot : public ::testing::TestWithParam<float> {};

TEST_P(WaterShot, TheSurfaceStaysLevelAndTheWaterSitsAtTheLowerEnd) {
    const float roll = GetParam();
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    Object& bottle = game.Find("Botella");
    auto* liquid = bottle.Get<engine::Liquid>();
    ASSERT_NE(liquid, nullptr);
    auto* look =
        const_cast<engine::Liquid::Look*>(liquid->LookFor(bottle.Get<engine::Sprite>()->picture));
    ASSERT_NE(look, nullptr);
    look->colour = {1, 0, 0, 1};
    look->over = look->under;
    const Vec3 origin{0, 2, 0};
    bottle.SetPosition(origin);
    bottle.SetEulerAngles({0, 0, roll});
    const Image wet = game.Draw();
    const float fraction = look->fraction;
    look->fraction = 0;
    const Image dry = game.Draw();
    look->fraction = fraction;
    const Difference d = Compare(wet, dry);
    ASSERT_GT(d.count, 800);

    // The surface: the highest wet pixel of each column across the middle of the water.
    std::vector<std::pair<double, double>> surface;
    const int x0 = d.minX + d.width() / 4, x1 = d.maxX - d.width() / 4;
    double sumY = 0;
    int wetPixels = 0;
    for (int x = d.minX; x <= d.maxX; ++x)
        for (int y = d.minY; y <= d.maxY; ++y) {
            if (CountInside(wet, dry, x, y, x + 1, y + 1) == 0) continue;
            if (x >= x0 && x <= x1 && (surface.empty() || surface.back().first != x))
                surface.push_back({x, y});
            sumY += y;
            ++wetPixels;
        }
    ASSERT_GT(surface.size(), 10u);
    double mx = 0, my = 0;
    for (auto [x, y] : surface) mx += x, my += y;
    mx /= surface.size();
    my /= surface.size();
    double sxy = 0, sxx = 0;
    for (auto [x, y] : surface) sxy += (x - mx) * (y - my), sxx += (x - mx) * (x - mx);
    const double degrees = std::atan(sxy / sxx) * 180 / std::numbers::pi;
    EXPECT_LT(std::abs(degrees), 3.0) << "the surface is tilted";
    // The water's middle lies below the middle of the body: it has run to the lower end.
    const float a = roll * std::numbers::pi_v<float> / 180;
    const float mid = -scenes::bottle::kBodyHeight / 2;  // the origin is at the neck
    const Vec3 centre =
        game.Project({origin.x - mid * std::sin(a), origin.y + mid * std::cos(a), 0});
    EXPECT_GT(sumY / wetPixels, centre.y + 5);
}

INSTANTIATE_TEST_SUITE_P(Rolls, WaterShot, ::testing::Values(0.f, 45.f, 90.f, 150.f, 180.f));

}  // namespace
}  // namespace app::testing

// The liquid's outline in a turned vessel: it holds its share of the vessel's area, its surface
// is level in the world, and it lies at the vessel's lower end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Liquid.h"

namespace {

using engine::Vec2;

double Area(const std::vector<Vec2>& p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// World height of a point of the vessel turned by `roll` degrees about the origin.
double Height(Vec2 p, float roll) {
    const double r = roll * std::numbers::pi / 180;
    return p.x * std::sin(r) + p.y * std::cos(r);
}

// A bottle-like vessel: a 2 x 4 box with a narrower shoulder on top, the origin at its neck.
const std::vector<Vec2> kVessel = {{-1, -4}, {1, -4}, {1, -1}, {0.4f, 0}, {-0.4f, 0}, {-1, -1}};

struct Case {
    float roll, fraction;
};

class LiquidOutlineTest : public ::testing::TestWithParam<Case> {};

TEST_P(LiquidOutlineTest, HoldsItsShareWithALevelSurfaceAtTheLowerEnd) {
    const auto [roll, fraction] = GetParam();
    const std::vector<Vec2> liquid = engine::LiquidOutline(kVessel, roll, fraction);
    ASSERT_GE(liquid.size(), 3u);
    EXPECT_NEAR(Area(liquid), fraction * Area(kVessel), 1e-3);
    // The surface runs from the last point to the first, level in the world, and every point of
    // the liquid lies at or below it.
    const double level = Height(liquid.front(), roll);
    EXPECT_NEAR(Height(liquid.back(), roll), level, 1e-4);
    for (Vec2 p : liquid) EXPECT_LE(Height(p, roll), level + 1e-4);
    // Some of the vessel stands above the surface, none of the liquid does.
    double highest = -1e9;
    for (Vec2 p : kVessel) highest = std::max(highest, Height(p, roll));
    EXPECT_GT(highest, level);
}

INSTANTIATE_TEST_SUITE_P(Rolls, LiquidOutlineTest,
                         ::testing::Values(Case{0, 0.6f}, Case{45, 0.6f}, Case{90, 0.3f},
                                           Case{180, 0.6f}, Case{-135, 0.1f}, Case{270, 0.9f}));

TEST(LiquidOutline, EmptyHoldsNothingAndFullIsTheVessel) {
    EXPECT_TRUE(engine::LiquidOutline(kVessel, 30, 0).empty());
    EXPECT_EQ(engine::LiquidOutline(kVessel, 30, 1).size(), kVessel.size());
    EXPECT_TRUE(engine::LiquidOutline({{0, 0}, {1, 1}}, 0, 0.5f).empty()) << "no area";
    // Standing, the share below a height is what the picture's level gives.
    EXPECT_NEAR(engine::AreaShareBelow(kVessel, -2.5f), 3.0 / Area(kVessel), 1e-4);
}

}  // namespace

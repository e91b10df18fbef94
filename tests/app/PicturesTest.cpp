// The front end's pictures: scaling keeps colours at transparent edges and stretchable corners
// round, pictures that follow a moving view are made at a few sizes, a missing picture is drawn
// as a plain tinted rectangle (logged once), and a trail forgets what it no longer shows.
#include <gtest/gtest.h>

#include "DrawnGame.h"
#include "app/ImageScaler.h"
#include "app/PictureCache.h"
#include "app/TrailHistory.h"
#include "engine/LogCapture.h"
#include "engine/Sprite.h"
#include "engine/TrailRenderer.h"

namespace app::testing {
namespace {

TEST(ImageScaler, ShrinkingAveragesAndTransparentPixelsDoNotDarkenTheEdge) {
    engine::Image source(2, 2);
    source.Fill(0, 0, 0, 0);  // clear black
    uint8_t* red = source.At(0, 0);
    red[0] = 255;
    red[3] = 255;
    const engine::Image one = ImageScaler::Resize(source, 1, 1);
    EXPECT_EQ(one.At(0, 0)[0], 255) << "the colour is the red one, not red mixed with black";
    EXPECT_NEAR(one.At(0, 0)[3], 64, 1) << "a quarter covered";
    // Growing interpolates between neighbours.
    engine::Image ramp(2, 1);
    ramp.Fill(0, 0, 0, 255);
    ramp.At(1, 0)[0] = 200;
    const engine::Image wide = ImageScaler::Resize(ramp, 8, 1);
    for (int x = 1; x < 8; ++x) EXPECT_GE(wide.At(x, 0)[0], wide.At(x - 1, 0)[0]);
    EXPECT_EQ(wide.At(0, 0)[0], 0);
    EXPECT_EQ(wide.At(7, 0)[0], 200);
}

TEST(ImageScaler, ASlicedPictureKeepsItsEdgesWhenStretched) {
    // 40 x 40 with a 10-pixel red frame around white.
    engine::Image frame(40, 40);
    frame.Fill(255, 255, 255, 255);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 10 || y < 10 || x >= 30 || y >= 30) frame.At(x, y)[1] = frame.At(x, y)[2] = 0;
    const engine::Image wide = ImageScaler::ResizeSliced(frame, {10, 10, 10, 10}, 400, 40, 1);
    // The frame stays 10 pixels thick on every side; a plain stretch would make the sides 100.
    EXPECT_EQ(wide.At(5, 20)[1], 0);
    EXPECT_EQ(wide.At(15, 20)[1], 255);
    EXPECT_EQ(wide.At(394, 20)[1], 0);
    EXPECT_EQ(wide.At(384, 20)[1], 255);
    EXPECT_EQ(wide.At(200, 5)[1], 0);
    EXPECT_EQ(wide.At(200, 20)[1], 255);
    // Edges drawn at half size are 5 pixels thick.
    const engine::Image half = ImageScaler::ResizeSliced(frame, {10, 10, 10, 10}, 400, 40, 0.5f);
    EXPECT_EQ(half.At(3, 20)[1], 0);
    EXPECT_EQ(half.At(8, 20)[1], 255);
    // Too small for both edges: they shrink alike until they fit.
    const engine::Image small = ImageScaler::ResizeSliced(frame, {10, 10, 10, 10}, 10, 40, 1);
    EXPECT_EQ(small.width, 10);
    EXPECT_EQ(small.At(1, 20)[1], 0);
    EXPECT_EQ(small.At(1, 3)[1], 0);
    EXPECT_EQ(small.At(5, 20)[1], 0);
}

TEST(PictureLadder, EachSizeIsAtLeastTheOneAskedForAndAtMostANinthLarger) {
    for (int pixels = 1; pixels <= 4096; ++pixels) {
        const int side = PictureCache::LadderSide(pixels);
        ASSERT_GE(side, pixels);
        ASSERT_EQ(PictureCache::LadderSide(side), side) << "a rung is its own rung";
        if (pixels <= 32)
            ASSERT_EQ(side, pixels) << "small pictures keep their exact size";
        else
            ASSERT_LE(side, pixels * 1.091 + 1) << pixels;
    }
}

TEST(FlightPictures, AFlightDrawsEachPictureAtAFewSizesNotANewOneEveryFrame) {
    // The view widens and turns up with the bottle, so every picture in the world changes its
    // drawn size from frame to frame; scaling one afresh each frame stalls the flight.
    DrawnGame game;
    game.Draw();
    const size_t before = game.pictures().textureCount();
    const float standing = game.Find("Botella").position().y;
    game.Flick(0, 300, 6);
    int flying = 0;
    for (int frame = 0; frame < 180; ++frame) {
        game.Step(1);
        game.Draw();
        flying += game.Find("Botella").position().y > standing + 1 ? 1 : 0;
    }
    ASSERT_GT(flying, 60) << "the bottle flew";
    // From the resting view, fitted to the screen's width and narrower than the flight's level
    // view, to the widest of this flight each picture passes about seven rungs of sizes (about
    // five from a level view of 62 degrees): a few sizes each, far fewer than one a frame.
    EXPECT_LT(game.pictures().textureCount() - before, 75u);
}

TEST(MissingPicture, IsDrawnAsAPlainTintedRectangleAndLoggedOnce) {
    DrawnGame game;
    game.Find("Canvas").SetActive(false);
    engine::Object& bottle = game.Find("Botella");
    bottle.SetPosition({0, 2, 0});
    bottle.SetEulerAngles({0, 0, 0});
    auto* sprite = bottle.Get<engine::Sprite>();
    sprite->picture = "no-such-picture";
    sprite->tint = {0, 1, 0, 1};
    engine::testing::LogCapture log;
    const engine::Image first = game.Draw();
    game.Draw();
    int mentions = 0;
    for (const std::string& line : log.errors())
        if (line.find("no-such-picture") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
    // The whole picture's rectangle in the tint.
    const engine::Vec3 centre =
        game.Project(bottle.position() + engine::Vec3{sprite->offset.x, sprite->offset.y, 0});
    const uint8_t* p = first.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_LT(p[0], 20);
    EXPECT_GT(p[1], 235);
    EXPECT_LT(p[2], 20);
    const engine::Vec3 corner = game.Project(
        bottle.position() + engine::Vec3{sprite->offset.x - sprite->size.x * 0.45f,
                                         sprite->offset.y + sprite->size.y * 0.45f, 0});
    EXPECT_GT(first.At(static_cast<int>(corner.x), static_cast<int>(corner.y))[1], 235);
}

TEST(TrailHistory, KeepsPointsForTheTrailsLifetimeAndForgetsHiddenTrails) {
    DrawnGame game(1);
    engine::Object& trailObject = game.Find("Trail");
    trailObject.SetActive(true);
    const auto* trail = trailObject.Get<engine::TrailRenderer>();
    TrailHistory history;
    for (int i = 0; i < 60; ++i) {
        trailObject.SetPosition({i * 0.1f, 0, 0});
        history.Sample(game.scene(), i / 60.0);
    }
    const auto& path = history.PathOf(trail);
    ASSERT_FALSE(path.empty());
    EXPECT_LE(59 / 60.0 - path.front().time, trail->lifetime);
    EXPECT_NEAR(path.back().position.x, 5.9f, 1e-4);
    EXPECT_NEAR(static_cast<double>(path.size()), trail->lifetime * 60, 1.5);

    // A jump (the fall reset) starts the ribbon again instead of drawing a streak.
    trailObject.SetPosition({5.9f, 30, 0});
    history.Sample(game.scene(), 1.0);
    EXPECT_EQ(history.PathOf(trail).size(), 1u);

    trailObject.SetActive(false);
    history.Sample(game.scene(), 1.1);
    EXPECT_TRUE(history.PathOf(trail).empty());
    EXPECT_TRUE(history.shown().empty());
    trailObject.SetActive(true);
    history.Sample(game.scene(), 1.2);
    EXPECT_EQ(history.PathOf(trail).size(), 1u) << "shown again, the ribbon starts afresh";
}

}  // namespace
}  // namespace app::testing

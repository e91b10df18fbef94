// The camera turned up or down, or off-centre: a screen point and the world point drawn there
// agree, the middle of the screen looks along the turned direction, an off-centre level view
// keeps the play plane evenly scaled, and an upturned view shows higher points where a level one
// showed lower ones.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {
namespace {

constexpr float kW = 540, kH = 960;

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        eye.SetPosition({3, 10, -30});
        camera.verticalFovDegrees = 62;
    }
    Runtime runtime{RuntimeOptions{.storePath = ":memory:"}};
    Scene scene{runtime, "Camera"};
    Object& eye = scene.CreateObject("Eye");
    Camera& camera = eye.Add<Camera>();
};

TEST_F(CameraTest, ScreenPointsAndWorldPointsAgreeAtEveryPitchAndLensShift) {
    for (float pitch : {0.f, -20.f, -55.f, 15.f})
        for (float shift : {0.f, -0.3f, 0.4f}) {
            eye.SetEulerAngles({pitch, 0, 0});
            camera.lensShift = shift;
            for (Vec2 pixel : {Vec2{270, 480}, Vec2{0, 0}, Vec2{540, 960}, Vec2{100, 800}}) {
                const Ray ray = camera.ScreenPointToRay(pixel, kW, kH);
                const Vec3 back =
                    camera.WorldToScreenPoint(ray.origin + ray.direction * 40, kW, kH);
                EXPECT_NEAR(back.x, pixel.x, 0.05f) << "pitch " << pitch << ", shift " << shift;
                EXPECT_NEAR(back.y, pixel.y, 0.05f) << "pitch " << pitch << ", shift " << shift;
                EXPECT_GT(back.z, 0);
            }
        }
}

// The game's resting view is level and off-centre: the play plane must stay evenly scaled
// (the same swipe is the same distance anywhere on the screen) while the picture moves up.
TEST_F(CameraTest, AnOffCentreLevelViewMovesThePictureAndKeepsThePlaneEvenlyScaled) {
    const float levelRow = camera.WorldToScreenPoint({3, 10, 0}, kW, kH).y;
    camera.lensShift = -0.2f;  // the middle of the view looks below the level of the eye
    EXPECT_NEAR(camera.WorldToScreenPoint({3, 10, 0}, kW, kH).y, levelRow - 0.2f * kH / 2, 0.01f);
    auto unitAt = [&](float y) {
        return camera.WorldToScreenPoint({3, y, 0}, kW, kH).y -
               camera.WorldToScreenPoint({3, y + 1, 0}, kW, kH).y;
    };
    EXPECT_NEAR(unitAt(-2), unitAt(25), 1e-3f);
    EXPECT_GT(camera.ScreenPointToRay({kW / 2, kH / 2}, kW, kH).direction.y, -0.2f);
    EXPECT_LT(camera.ScreenPointToRay({kW / 2, kH / 2}, kW, kH).direction.y, -0.1f);
}

TEST_F(CameraTest, TheMiddleOfTheScreenLooksAlongTheTurnedDirection) {
    eye.SetEulerAngles({-30, 0, 0});  // looking up
    const Ray middle = camera.ScreenPointToRay({kW / 2, kH / 2}, kW, kH);
    EXPECT_NEAR(middle.direction.y, std::sin(30 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(middle.direction.z, std::cos(30 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(middle.direction.x, 0, 1e-5f);
    // A point straight along it is drawn in the middle, at its distance as depth.
    const Vec3 drawn = camera.WorldToScreenPoint(middle.origin + middle.direction * 25, kW, kH);
    EXPECT_NEAR(drawn.x, kW / 2, 0.01f);
    EXPECT_NEAR(drawn.y, kH / 2, 0.01f);
    EXPECT_NEAR(drawn.z, 25, 1e-3f);
}

TEST_F(CameraTest, LookingUpShowsHigherPointsAndHidesThoseBehindTheView) {
    const Vec3 high{3, 60, 0};
    EXPECT_LT(camera.WorldToScreenPoint(high, kW, kH).y, 0) << "above the level view";
    eye.SetEulerAngles({-50, 0, 0});
    const Vec3 seen = camera.WorldToScreenPoint(high, kW, kH);
    EXPECT_GT(seen.y, 0);
    EXPECT_LT(seen.y, kH);
    // Turned far enough up, a point level with the eye far below is behind the view's plane.
    eye.SetEulerAngles({-95, 0, 0});
    EXPECT_LE(camera.WorldToScreenPoint({3, 10, 30}, kW, kH).z, 0);
}

}  // namespace
}  // namespace engine

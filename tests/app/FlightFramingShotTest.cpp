// The view of a high flight as a player meets it, played on the drawn game at three phone shapes:
// the bottle never rides in the row of the Game screen's keys and its score, never shrinks below
// 8 % of the view's height, and once it is down the view settles back in one eased move, not a
// jolt; the sky moves as the bottle climbs, its blue deepening with height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayedFrames.h"
#include "app/WorldRenderer.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "game/ControlBotella.h"
#include "scenes/ScreenProjection.h"
#include "tests/app/PlayedMoves.h"

namespace app::testing {
namespace {

using namespace testing_support;

struct PhoneShape {
    int width, height;
};

// What a played high flight did to the view, frame by frame.
struct Flight {
    int framesInFlight = 0;
    int framesUnderTheHud = 0;
    double smallestShare = 1;  // the bottle's drawn length over the view's height
    double highest = -100;     // the bottle's highest point, world units
    // The view's top edge (degrees above level) from the first touchdown on.
    std::vector<float> topAfterTouchdown;
};

// The resting view's top edge in the viewport as it is now (a banner may take the screen's top):
// the resting view fits the world to the screen's width and the viewport shows part of it.
float RestingTopEdge(const DrawnGame& game, const engine::Camera& camera) {
    const scenes::ViewBand rest = scenes::RestingView();
    const float w = static_cast<float>(game.width()), h = static_cast<float>(game.height());
    const float band =
        engine::kCanvasHeight * std::min(w / engine::kCanvasWidth, h / engine::kCanvasHeight);
    const float row = (1 - camera.viewport.y - camera.viewport.height) * h - (h - band) / 2;
    return std::atan(rest.upper + (rest.lower - rest.upper) * row / band) * 180 / 3.14159265f;
}

// The viewport's top edge, with the lens shift that fits the world to the screen's width.
float TopEdge(const engine::Camera& camera) {
    const float tanHalf = std::tan(camera.verticalFovDegrees / 2 * 3.14159265f / 180);
    return -camera.PitchDegrees() + std::atan((1 + camera.lensShift) * tanHalf) * 180 / 3.14159265f;
}

Flight PlayHighFlight(DrawnGame& game) {
    const auto& bottle = *game.Find("Botella").Get<ControlBotella>();
    const engine::Camera& camera = *game.scene().mainCamera();
    std::vector<engine::Object*> hud = {&game.Find("AcabarJuego"),
                                        game.Find("TextoMinimenuBorrarJuego").parent(),
                                        &game.Find("PuntuacionInGame")};
    Flight flight;
    bool touchedDown = false;
    EXPECT_EQ(
        PlayFrames(game, std::string("run 0.2\n") + kTenSecondsInTheAir + "run 3\n",
                   [&] {
                       if (bottle.touchBlocked && !touchedDown) {
                           ++flight.framesInFlight;
                           const SDL_FRect drawn = BottleOnScreen(game);
                           // The keys' row: down to the lowest of their bottom edges.
                           float row = 0;
                           for (engine::Object* key : hud) {
                               const SDL_FRect r =
                                   UiRenderer::ScreenRect(*key, game.width(), game.height());
                               row = std::max(row, r.y + r.h);
                           }
                           if (drawn.y < row) ++flight.framesUnderTheHud;
                           const SDL_Rect view =
                               WorldRenderer::ViewportPixels(camera, game.width(), game.height());
                           flight.smallestShare = std::min<double>(
                               flight.smallestShare, std::max(drawn.w, drawn.h) / view.h);
                           flight.highest =
                               std::max<double>(flight.highest, game.Find("Botella").position().y);
                       }
                       touchedDown = touchedDown || (bottle.touchBlocked && bottle.primerImpacto &&
                                                     game.Find("Botella").position().y < 0);
                       if (touchedDown) flight.topAfterTouchdown.push_back(TopEdge(camera));
                   }),
        0);
    return flight;
}

// How often the view's top edge turns back (a rise after a fall or a fall after a rise) by more
// than a hundredth of a degree.
int Reversals(const std::vector<float>& edge) {
    int reversals = 0, direction = 0;
    for (size_t i = 1; i < edge.size(); ++i) {
        const float step = edge[i] - edge[i - 1];
        if (std::abs(step) < 0.01f) continue;
        const int now = step > 0 ? 1 : -1;
        if (direction != 0 && now != direction) ++reversals;
        direction = now;
    }
    return reversals;
}

class HighFlight : public ::testing::TestWithParam<PhoneShape> {};

TEST_P(HighFlight, KeepsTheBottleClearOfTheKeysLargeEnoughAndSettlesInOneMove) {
    DrawnGame game = StartedGame(GetParam().width, GetParam().height);
    const Flight flight = PlayHighFlight(game);
    ASSERT_GT(flight.framesInFlight, 300) << "not a high flight";
    ASSERT_GT(flight.highest, 60);
    EXPECT_EQ(flight.framesUnderTheHud, 0) << "of " << flight.framesInFlight << " in flight";
    EXPECT_GE(flight.smallestShare, 0.08);
    ASSERT_GT(flight.topAfterTouchdown.size(), 60u);
    EXPECT_EQ(Reversals(flight.topAfterTouchdown), 0) << "the view jolts as the bottle lands";
    // The resting view is the screen's own (fitted to its width): the top edge comes back to it.
    EXPECT_NEAR(flight.topAfterTouchdown.back(), RestingTopEdge(game, *game.scene().mainCamera()),
                0.01)
        << "not back at rest";
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, HighFlight,
                         ::testing::Values(PhoneShape{540, 960}, PhoneShape{1080, 2400},
                                           PhoneShape{720, 1560}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// How far the table lies below, as the readout beside a high flight says it ("↓ 4.7 m").
double ReadMetres(const std::string& text) {
    const size_t digits = text.find_first_of("0123456789");
    return digits == std::string::npos ? -1 : std::stod(text.substr(digits));
}

TEST_P(HighFlight, TellsHowFarBelowTheTableIsBesideTheBottleNeverOverIt) {
    DrawnGame game = StartedGame(GetParam().width, GetParam().height);
    engine::Object& bottle = game.Find("Botella");
    engine::Object& readout = game.Find("EfectoAltura");
    int shown = 0, overBottle = 0, offScreen = 0;
    double highest = -100, highestRead = 0, lastRead = 0;
    bool fell = false;
    ASSERT_EQ(PlayFrames(game, std::string("run 0.2\n") + kTenSecondsInTheAir,
                         [&] {
                             highest = std::max<double>(highest, bottle.position().y);
                             if (!readout.activeInHierarchy()) return;
                             ++shown;
                             const SDL_FRect at = OnScreen(game, "EfectoAltura");
                             overBottle += Overlap(at, BottleOnScreen(game));
                             offScreen += at.x < 0 || at.y < 0 || at.x + at.w > game.width() ||
                                          at.y + at.h > game.height();
                             const double metres = ReadMetres(readout.Get<engine::UiText>()->text);
                             fell = fell || metres < highestRead - 1;
                             highestRead = std::max(highestRead, metres);
                             lastRead = metres;
                         }),
              0);
    EXPECT_GT(shown, 100) << "no readout through a high flight";
    EXPECT_EQ(overBottle, 0) << "the readout covers the bottle";
    EXPECT_EQ(offScreen, 0);
    // At the top of the climb the base, a body's length under the bottle's origin, stood that far
    // over the table's top at -6 (20 world units to the metre); turned, its lowest point is lower.
    const double baseAtTop = highest - scenes::bottle::kBodyHeight + 6;
    EXPECT_LE(highestRead, baseAtTop * 0.05 + 0.1) << "the readout does not follow the climb";
    EXPECT_GT(highestRead, (baseAtTop - 3) * 0.05) << "the readout does not follow the climb";
    EXPECT_TRUE(fell) << "the readout does not follow the fall";
    EXPECT_FALSE(readout.activeInHierarchy()) << "still shown once the bottle is down";
    EXPECT_LT(lastRead, 1.0) << "gone only once the bottle is near the table";
}

double Luminance(const MeanColor& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

TEST(FlightSky, MovesWithTheClimbAndDeepensWithHeight) {
    DrawnGame game = StartedGame();
    game.Find("Canvas").SetActive(false);  // the world alone
    engine::Object& bottle = game.Find("Botella");
    const auto& controller = *bottle.Get<ControlBotella>();
    const engine::Camera& camera = *game.scene().mainCamera();
    // The sky without the bottle, drawn as it is now.
    auto sky = [&] {
        bottle.SetActive(false);
        game.Find("Trail").SetActive(false);
        engine::Image shot = game.Draw();
        bottle.SetActive(true);
        return shot;
    };
    const SDL_Rect view = WorldRenderer::ViewportPixels(camera, game.width(), game.height());
    const double restingTop = Luminance(MeanOf(sky(), 0, view.y, game.width(), view.y + 40));
    std::vector<engine::Image> climb;
    int frame = 0;
    float steepest = 0;
    double darkestTop = restingTop;
    ASSERT_EQ(PlayFrames(game, std::string("run 0.2\n") + kTenSecondsInTheAir,
                         [&] {
                             if (!controller.touchBlocked) return;
                             ++frame;
                             if (frame == 15 || frame == 45) climb.push_back(sky());
                             if (-camera.PitchDegrees() > steepest + 5) {
                                 steepest = -camera.PitchDegrees();
                                 darkestTop = std::min(
                                     darkestTop, Luminance(MeanOf(sky(), 0, view.y, game.width(),
                                                                  view.y + 40)));
                             }
                         }),
              0);
    ASSERT_EQ(climb.size(), 2u);
    // Frames 15 and 45 of the flight differ over much of the sky, not only where the bottle is.
    const int changed = CountInside(climb[0], climb[1], 0, view.y, game.width(), view.y + view.h);
    EXPECT_GT(changed, view.w * view.h / 10) << "the sky stands still while the bottle climbs";
    EXPECT_LT(darkestTop, restingTop * 0.6) << "the sky's blue does not deepen with height";
}

}  // namespace
}  // namespace app::testing

// The landing's feedback as a player meets it, by flicks through the real input path: the epic's
// shake never moves the camera the finger's ray is cast from while the bottle is held, and a run
// that ends with no points ends in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlayedFrames.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "game/ControlBotella.h"
#include "scenes/feedback/LandingFeedback.h"
#include "tests/app/PlayedMoves.h"

namespace app::testing {
namespace {

using namespace testing_support;

ControlBotella& Bottle(DrawnGame& game) { return *game.Find("Botella").Get<ControlBotella>(); }

scenes::feedback::LandingFeedback& Feedback(DrawnGame& game) {
    return *game.Find("EfectosAterrizaje").Get<scenes::feedback::LandingFeedback>();
}

// The first line of a move: its flick, without the wait that follows it.
std::string FlickOf(const std::string& move) { return move.substr(0, move.find('\n') + 1); }

TEST(FeedbackPlayed, AGrabRightAfterAnEpicHoldsTheCameraStill) {
    DrawnGame game = StartedGame();
    ASSERT_EQ(PlayFrames(game, "run 0.2\n" + FlickOf(kEpicLanding)), 0);
    for (int i = 0; i < 60 * 12 && Bottle(game).puntosActuales == 0; ++i) game.Step(1);
    ASSERT_EQ(Bottle(game).puntosActuales, 5) << "the epic move no longer lands epic";
    game.Step(2);  // the shake is under way
    // A slow lift from the cap while the view still shakes.
    const engine::Camera& camera = *game.scene().mainCamera();
    engine::Vec3 first{};
    bool held = false;
    float moved = 0;
    ASSERT_EQ(PlayFrames(game, "flick 0 -120 0.5\n",
                         [&] {
                             if (!Bottle(game).botellaAgarrada) return;
                             const engine::Vec3 eye = camera.object().position();
                             if (!held) first = eye;
                             held = true;
                             moved = std::max(moved, (eye - first).Length());
                         }),
              0);
    ASSERT_TRUE(held) << "the flick did not grab the bottle";
    EXPECT_LT(moved, 1e-4f) << "the camera moved while the bottle was held";
}

TEST(FeedbackPlayed, ARunEndingWithNoPointsIsSilentAndOneWithPointsSoundsItsFail) {
    DrawnGame game = StartedGame();
    auto failHeard = [&] {
        bool heard = false;
        return [&game, heard]() mutable {
            heard = heard || Feedback(game).failSound->IsPlaying();
            return heard;
        };
    };
    auto silent = failHeard();
    ASSERT_EQ(PlayFrames(game, "run 0.2\n" + kFailLanding + ExpectPoints(0), [&] { silent(); }),
              0);
    EXPECT_FALSE(silent()) << "a fail with 0 points made a sound";
    DrawnGame next = StartedGame();
    auto heard = [&next, once = false]() mutable {
        once = once || Feedback(next).failSound->IsPlaying();
        return once;
    };
    ASSERT_EQ(PlayFrames(next,
                         "run 0.2\n" + kNormalLanding + ExpectPoints(1) + kFailLanding +
                             ExpectPoints(0),
                         [&] { heard(); }),
              0);
    EXPECT_TRUE(heard()) << "the end of a run of 1 point made no sound";
}

}  // namespace
}  // namespace app::testing

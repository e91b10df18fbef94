// The landing's feedback as a player meets it, by flicks through the real input path: the table
// answers a touchdown at once with a puff of dust beside its tap, an epic settles on its cap in
// about a second, the epic's shake never moves the camera the finger's ray is cast from while the
// bottle is held, and a run that ends with no points ends in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PlayedFrames.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "game/ControlBotella.h"
#include "game/SFXManager.h"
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

TEST(FeedbackPlayed, ATouchdownPuffsDustInTheFrameItTapsTheTableAndThePuffSoonEnds) {
    DrawnGame game = StartedGame();
    auto& hits = game.Find("SFXManager").Get<SFXManager>()->BottleHit;
    engine::Object& puff = game.Find("EfectoPolvo0");
    bool tapping = false;
    int taps = 0, tapsWithoutPuff = 0, puffFrames = 0, longestPuff = 0;
    Difference firstPuff;
    ASSERT_EQ(PlayFrames(game, "run 0.2\n" + kNormalLanding + ExpectPoints(1),
                         [&] {
                             bool tap = false;
                             for (int i = 0; i < 7; ++i) tap = tap || hits[i]->IsPlaying();
                             if (tap && !tapping && Bottle(game).touchBlocked) {
                                 ++taps;
                                 if (!puff.activeSelf()) ++tapsWithoutPuff;
                                 if (taps == 1) firstPuff = DrawnBy(game, puff);
                             }
                             tapping = tap;
                             puffFrames = puff.activeSelf() ? puffFrames + 1 : 0;
                             longestPuff = std::max(longestPuff, puffFrames);
                         }),
              0);
    ASSERT_GT(taps, 0) << "the bottle never tapped the table";
    EXPECT_EQ(tapsWithoutPuff, 0) << "a touchdown without its puff";
    EXPECT_GT(firstPuff.count, 100) << "the puff is hard to see";
    // Low on the screen, where the table is, beside the bottle.
    EXPECT_GT(firstPuff.minY, game.height() / 2);
    EXPECT_LE(longestPuff, 30) << "a puff outlasts half a second";
}

TEST(FeedbackPlayed, AnEpicSettlesOnItsCapInAboutASecond) {
    DrawnGame game = StartedGame();
    engine::Object& body = game.Find("Botella");
    int frame = 0, onCap = -1, judged = -1;
    ASSERT_EQ(PlayFrames(game, "run 0.2\n" + kEpicLanding + ExpectPoints(5),
                         [&] {
                             ++frame;
                             const float roll = std::fmod(body.eulerAngles().z + 360.0f, 360.0f);
                             // Down on the table near its cap, still to be judged.
                             if (onCap < 0 && Bottle(game).touchBlocked && body.position().y < 0 &&
                                 roll > 150 && roll < 210)
                                 onCap = frame;
                             if (judged < 0 && Bottle(game).puntosActuales == 5) judged = frame;
                         }),
              0);
    ASSERT_GT(onCap, 0);
    // The rules ask 0.5 s of game time at rest (under 0.3 s of real time) before judging.
    EXPECT_LE(judged - onCap, 80) << "it rocks on its cap for " << (judged - onCap) << " frames";
}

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
    ASSERT_EQ(PlayFrames(game, "run 0.2\n" + kFailLanding + ExpectPoints(0), [&] { silent(); }), 0);
    EXPECT_FALSE(silent()) << "a fail with 0 points made a sound";
    DrawnGame next = StartedGame();
    auto heard = [&next, once = false]() mutable {
        once = once || Feedback(next).failSound->IsPlaying();
        return once;
    };
    ASSERT_EQ(
        PlayFrames(next,
                   "run 0.2\n" + kNormalLanding + ExpectPoints(1) + kFailLanding + ExpectPoints(0),
                   [&] { heard(); }),
        0);
    EXPECT_TRUE(heard()) << "the end of a run of 1 point made no sound";
}

}  // namespace
}  // namespace app::testing

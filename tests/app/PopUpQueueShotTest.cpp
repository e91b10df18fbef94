// Nothing covers the bottle or the score, played on the drawn game: a mission completed at a fail
// or in flight is shown once the landing's own feedback has played, for as long as the mission
// controller shows it, clear of the score and of the resting bottle on every phone shape; the
// greeting logo is gone as soon as a first grab brings up the Game screen.
#include <gtest/gtest.h>

#include <string>

#include "PlayedFrames.h"
#include "engine/Object.h"
#include "game/ControlBotella.h"
#include "game/Misiones.h"
#include "tests/app/PlayedMoves.h"

namespace app::testing {
namespace {

using namespace testing_support;

DrawnGame GameOn(engine::LocalDate date, int width = kScreenW, int height = kScreenH) {
    AppOptions options = HeadlessOptions();
    options.date = date;
    options.width = width;
    options.height = height;
    return DrawnGame(GameSetup::CreateRuntime(options));
}

// Frame numbers of what a script showed, -1 for never.
struct Shown {
    int ruleFrom = -1, ruleTo = -1;  // the mission controller's pop-up, shown by its rules
    int viewFrom = -1, viewTo = -1;  // the copy the player sees
    int feedbackTo = -1;             // the last frame of the landing's own feedback
    int flightTo = -1;               // the last frame the bottle was held or in flight
    bool viewClear = true;           // the copy stayed clear of the score and the bottle
};

Shown Watch(DrawnGame& game, const std::string& script) {
    Shown shown;
    int frame = 0;
    engine::Object& rule = game.Find("AvisoMisionCompletaParent");
    engine::Object& view = game.Find("AvisoMisionVista");
    const auto& bottle = *game.Find("Botella").Get<ControlBotella>();
    auto watch = [&] {
        ++frame;
        if (rule.activeSelf()) (shown.ruleFrom < 0 ? shown.ruleFrom : shown.ruleTo) = frame;
        if (view.activeSelf()) {
            if (shown.viewFrom < 0) shown.viewFrom = frame;
            shown.viewTo = frame;
            const SDL_FRect bottleRect = BottleOnScreen(game);
            for (const char* part : {"AvisoMisionVista", "AvisoMisionVistaTexto"})
                shown.viewClear =
                    shown.viewClear &&
                    !Overlap(OnScreen(game, part), OnScreen(game, "PuntuacionInGame")) &&
                    !Overlap(OnScreen(game, part), bottleRect);
        }
        for (const char* effect : {"EfectoPuntosSombra", "EfectoPuntosPerdidos", "EfectoRecord"})
            if (game.Find(effect).activeInHierarchy()) shown.feedbackTo = frame;
        if (bottle.botellaAgarrada || bottle.touchBlocked) shown.flightTo = frame;
    };
    EXPECT_EQ(PlayFrames(game, script, watch), 0);
    return shown;
}

struct PhoneShape {
    int width, height;
};

class MissionAtAFail : public ::testing::TestWithParam<PhoneShape> {};

TEST_P(MissionAtAFail, ShowsOnceTheLostPointsHaveFallenForItsFullTimeClearOfScoreAndBottle) {
    // A first day with no best stored: the fail of a run of 1 point beats it.
    DrawnGame game = GameOn({2026, 11, 2}, GetParam().width, GetParam().height);
    const Shown shown = Watch(game, "run 0.2\n" + kNormalLanding + kFailLanding + "run 4\n");
    ASSERT_GT(shown.ruleFrom, 0) << "the fail completed no mission";
    ASSERT_GT(shown.viewFrom, 0) << "the completed mission was never shown";
    EXPECT_GT(shown.viewFrom, shown.feedbackTo) << "shown over the landing's own feedback";
    EXPECT_LE(shown.viewFrom, shown.feedbackTo + 1) << "kept waiting after the feedback";
    // The mission controller hides its pop-up by a delayed call, after the frame's updates: the
    // queue sees that a frame later.
    EXPECT_NEAR(shown.viewTo - shown.viewFrom, shown.ruleTo - shown.ruleFrom, 1)
        << "not shown for as long as the mission controller shows it";
    EXPECT_TRUE(shown.viewClear) << "the pop-up covers the score or the bottle";
    // The copy is what is drawn: the mission controller's own pop-up draws nothing.
    game.Find("AvisoMisionVista").SetActive(true);
    EXPECT_GT(DrawnBy(game, game.Find("AvisoMisionVista")).count, 2000);
    game.Find("AvisoMisionCompletaParent").SetActive(true);
    EXPECT_EQ(DrawnBy(game, game.Find("AvisoMisionCompletaParent")).count, 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, MissionAtAFail,
                         ::testing::Values(PhoneShape{540, 960}, PhoneShape{1080, 2400},
                                           PhoneShape{720, 1560}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(MissionInFlight, ShowsOnlyAfterTheLandingAndItsBadge) {
    // A day whose mission is six seconds in the air: completed while the bottle flies.
    DrawnGame game = GameOn({2026, 8, 6});
    const Shown shown = Watch(game, std::string("run 0.2\n") + kSixSecondsInTheAir + "run 6\n");
    ASSERT_GT(shown.ruleFrom, 0);
    ASSERT_LT(shown.ruleFrom, shown.flightTo) << "the mission was not completed in flight";
    ASSERT_GT(shown.viewFrom, 0);
    EXPECT_GT(shown.viewFrom, shown.flightTo) << "shown while the bottle flew";
    EXPECT_NEAR(shown.viewTo - shown.viewFrom, shown.ruleTo - shown.ruleFrom, 1);
    EXPECT_TRUE(shown.viewClear);
}

TEST(GreetingLogo, IsGoneFromTheFrameOfAGrabRightAtTheStart) {
    DrawnGame game = GameOn({2026, 3, 1});
    engine::Object& gameScreen = game.Find("MenuGame");
    int framesOverTheGame = 0, framesChecked = 0;
    ASSERT_EQ(PlayFrames(game, kNormalLanding,
                         [&] {
                             engine::Object* logo = game.scene().Find("AnimIntroLogo");
                             if (!logo || !gameScreen.activeSelf()) return;
                             ++framesChecked;
                             framesOverTheGame += DrawnBy(game, *logo).count > 0;
                         }),
              0);
    ASSERT_GT(framesChecked, 0) << "the logo had left before the grab";
    EXPECT_EQ(framesOverTheGame, 0) << "the logo was drawn over the Game screen";
}

}  // namespace
}  // namespace app::testing

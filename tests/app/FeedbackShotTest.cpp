// What a judged landing shows on screen, frame by frame: "+1" or "EPIC! +5" rising clear of the
// bottle's cap, the burst and the shake of an epic, the score's squash, the lost points and the
// sound of a fail, a new best marked once, the goal's stars flying in, and the not-looped badge.
#include <gtest/gtest.h>

#include "DrawnGame.h"
#include "Landings.h"
#include "app/UiRenderer.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/UiText.h"
#include "game/CanvasScript.h"
#include "game/progress/SavedProgress.h"
#include "scenes/GameScene.h"
#include "scenes/feedback/LandingFeedback.h"

namespace app::testing {
namespace {

using engine::Image;
using engine::Object;
using engine::Vec3;
using scenes::feedback::LandingFeedback;

// The game on its Game screen, the bottle settled.
struct PlayedGame : DrawnGame {
    PlayedGame() {
        Find("Canvas").Get<CanvasScript>()->EmpezarJuego();
        Step(30);
    }
    LandingFeedback& feedback() { return *Find("EfectosAterrizaje").Get<LandingFeedback>(); }
    ControlBotella& bottle() { return *Find("Botella").Get<ControlBotella>(); }
    // The screen row of the top of the bottle's cap as it stands.
    float CapTopY() {
        const Object& b = Find("Botella");
        return Project(b.position() + Vec3{0, 1.55f, 0}).y;
    }
    // What `element` adds to the frame as it is now.
    Difference Drawn(Object& element) {
        const Image with = Draw();
        element.SetActive(false);
        const Image without = Draw();
        element.SetActive(true);
        return Compare(with, without);
    }
};

TEST(LandingFeedbackShot, ANormalLandingShowsPlusOneRisingClearOfTheCapAndSquashesTheScore) {
    PlayedGame game;
    ASSERT_GE(Land(game, 0, /*flipped=*/true), 0);
    ASSERT_EQ(game.bottle().puntosActuales, 1);
    game.Step(1);
    Object& points = game.Find("EfectoPuntosSombra");
    ASSERT_TRUE(points.activeInHierarchy());
    EXPECT_EQ(game.Find("EfectoPuntos").Get<engine::UiText>()->text, "+1");
    EXPECT_LT(game.bottle().puntuacionInGame->object().scale().y, 0.9f) << "no squash";
    const Difference early = game.Drawn(points);
    ASSERT_GT(early.count, 300) << "the +1 is hard to see";
    EXPECT_LT(early.maxY, game.CapTopY()) << "the +1 covers the cap";
    EXPECT_NEAR(early.centreX(), game.Project(game.Find("Botella").position()).x, 30);
    game.Step(20);
    const Difference later = game.Drawn(points);
    ASSERT_GT(later.count, 300);
    EXPECT_LT(later.centreY(), early.centreY() - 40) << "the +1 does not rise";
    EXPECT_FLOAT_EQ(game.bottle().puntuacionInGame->object().scale().y, 1.0f);
    game.Step(40);  // over 0.9 s of real time since the landing
    EXPECT_FALSE(points.activeInHierarchy());
}

TEST(LandingFeedbackShot, AFlickThatLandsOnItsBaseShowsPlusOneInTheFramesAfter) {
    // Played as a player plays: flicks from the cap until one lands on its base after a flip.
    PlayedGame game;
    bool landed = false;
    for (int tries = 0; tries < 40 && !landed; ++tries) {
        game.runtime().LoadSceneNow(scenes::kGameSceneName);
        game.Step(40);
        // Around a quick slanted swipe up and to the left, the bottle's usual flip onto its base.
        game.Flick(-205.0f + 25.0f * static_cast<float>(tries % 5 - 2),
                   245.0f + 20.0f * static_cast<float>(tries / 5 - 1), 6);
        for (int i = 0; i < 60 && game.bottle().yaColisiono; ++i) game.Step(1);  // off it goes
        for (int i = 0; i < 60 * 12 && !game.bottle().yaColisiono; ++i) game.Step(1);
        landed = game.bottle().puntosActuales == 1;
    }
    ASSERT_TRUE(landed) << "no flick of the sweep landed on its base";
    game.Step(1);
    Object& points = game.Find("EfectoPuntosSombra");
    ASSERT_TRUE(points.activeInHierarchy());
    EXPECT_EQ(game.Find("EfectoPuntos").Get<engine::UiText>()->text, "+1");
    const Difference shown = game.Drawn(points);
    EXPECT_GT(shown.count, 300);
    EXPECT_LT(shown.maxY, game.CapTopY());
}

TEST(LandingFeedbackShot, AnEpicLandingShowsItsBannerABurstAndShakesTheView) {
    PlayedGame game;
    ASSERT_GE(Land(game, 180, /*flipped=*/false, /*upright=*/true), 0);
    ASSERT_EQ(game.bottle().puntosActuales, 5);
    game.Step(1);
    EXPECT_EQ(game.Find("EfectoPuntos").Get<engine::UiText>()->text, "EPIC! +5");
    Object& banner = game.Find("EfectoPuntosSombra");
    const Difference text = game.Drawn(banner);
    ASSERT_GT(text.count, 1000);
    // The bottle rests on its cap: the banner stays above its base, the bottle's top end now.
    const Vec3 base = game.Find("Botella").position() + Vec3{0, 3.75f, 0};
    EXPECT_LT(text.maxY, game.Project(base).y);
    game.Step(6);
    int burstDrawn = 0;
    for (int i = 0; i < LandingFeedback::kBurstStars; ++i)
        burstDrawn += game.Drawn(game.Find("EfectoDestello" + std::to_string(i))).count > 20;
    EXPECT_EQ(burstDrawn, LandingFeedback::kBurstStars);
    // The view shakes off the bottle for a moment, then follows it again.
    const Vec3 eye = game.scene().mainCamera()->object().position();
    const float bottleX = game.Find("botella2").position().x;
    EXPECT_GT(std::abs(eye.x - bottleX) + std::abs(eye.y - 10), 0.02f);
    game.Step(30);
    const Vec3 settled = game.scene().mainCamera()->object().position();
    EXPECT_NEAR(settled.x, game.Find("botella2").position().x, 1e-4);
    EXPECT_NEAR(settled.y, 10, 1e-4);
}

TEST(LandingFeedbackShot, AFailSoundsItsOwnCueAndTheRunsPointsLeaveBesideTheScore) {
    PlayedGame game;
    ASSERT_GE(Land(game, 0, /*flipped=*/true), 0);
    ASSERT_GE(Land(game, 90, /*flipped=*/false), 0);
    ASSERT_EQ(game.bottle().puntosActuales, 0);
    EXPECT_TRUE(game.feedback().failSound->IsPlaying());
    game.Step(1);
    Object& lost = game.Find("EfectoPuntosPerdidos");
    ASSERT_TRUE(lost.activeInHierarchy());
    EXPECT_EQ(lost.Get<engine::UiText>()->text, "-1");
    const Difference first = game.Drawn(lost);
    ASSERT_GT(first.count, 300);
    game.Step(20);
    const Difference later = game.Drawn(lost);
    EXPECT_LT(later.centreY(), first.centreY() - 5) << "the lost points do not rise away";
    const Difference score = game.Drawn(game.bottle().puntuacionInGame->object());
    for (const Difference& shown : {first, later})
        EXPECT_GT(shown.minX, score.maxX) << "the lost points are drawn over the score";
    game.Step(50);  // over 1.1 s of real time since the fail
    EXPECT_FALSE(lost.activeInHierarchy());
}

TEST(LandingFeedbackShot, ANewBestIsMarkedOnceARun) {
    PlayedGame game;
    progress::SavedProgress(game.runtime().store()).Set(progress::kLocalHighscore, 1);
    game.Find("Canvas").Get<CanvasScript>()->AcabarJuego();  // a fresh scene reads the best
    game.Step(60);
    game.Find("Canvas").Get<CanvasScript>()->EmpezarJuego();
    game.Step(30);
    ASSERT_GE(Land(game, 0, true), 0);  // 1: equals the best
    game.Step(1);
    EXPECT_FALSE(game.Find("EfectoRecord").activeInHierarchy());
    ASSERT_GE(Land(game, 0, true), 0);  // 2: beats it
    game.Step(1);
    Object& mark = game.Find("EfectoRecord");
    ASSERT_TRUE(mark.activeInHierarchy());
    EXPECT_GT(game.Drawn(mark).count, 200);
    EXPECT_TRUE(game.feedback().newBestSound->IsPlaying()) << "a new best made no sound";
    ASSERT_GE(Land(game, 0, true), 0);  // 3: still a best, already marked
    game.Step(1);
    EXPECT_FALSE(game.Find("EfectoRecord").activeInHierarchy());
}

TEST(LandingFeedbackShot, AScoreGoalsStarsFlyToTheStarCounterWithTheirSound) {
    PlayedGame game;
    ASSERT_GE(Land(game, 180, false, true), 0);
    ASSERT_GE(Land(game, 180, false, true), 0);  // 10 points: one bonus star
    ASSERT_EQ(game.bottle().puntosActuales, 10);
    game.Step(3);
    Object& counter = game.Find("EfectoContadorEstrellas");
    Object& star = game.Find("EfectoEstrella0");
    ASSERT_TRUE(counter.activeInHierarchy());
    ASSERT_TRUE(star.activeInHierarchy());
    EXPECT_FALSE(game.Find("EfectoEstrella1").activeInHierarchy()) << "one star for 10 points";
    const Difference leaving = game.Drawn(star);
    game.Step(20);
    const Difference arriving = game.Drawn(star);
    const SDL_FRect target = UiRenderer::ScreenRect(counter, game.width(), game.height());
    const double before = std::abs(leaving.centreX() - (target.x + target.w / 2));
    EXPECT_LT(std::abs(arriving.centreX() - (target.x + target.w / 2)), before - 20);
    game.Step(20);
    const int32_t balance =
        progress::SavedProgress(game.runtime().store()).Get(progress::kEstrellas);
    EXPECT_EQ(game.Find("EfectoCuentaEstrellas").Get<engine::UiText>()->text,
              std::to_string(balance));
    EXPECT_TRUE(game.feedback().starSound->IsPlaying());
    game.Step(60);
    EXPECT_FALSE(counter.activeInHierarchy());
}

TEST(NotLoopedBadgeShot, RisesFromAboveTheBottleFadesAndIsGoneAfterThreeSeconds) {
    PlayedGame game;
    ASSERT_GE(Land(game, 0, /*flipped=*/false), 0);
    game.Step(1);
    Object* badge = game.scene().Find("NotLoopedPopUp");
    ASSERT_NE(badge, nullptr);
    const Difference first = game.Drawn(*badge);
    ASSERT_GT(first.count, 2000) << "the badge is small";
    EXPECT_LT(first.maxY, game.CapTopY()) << "the badge covers the cap";
    game.Step(30);  // about 0.9 s of game time: the body has fallen by now
    const Difference rising = game.Drawn(*badge);
    ASSERT_GT(rising.count, 500);
    EXPECT_LT(rising.centreY(), first.centreY()) << "the badge falls";
    EXPECT_LT(rising.maxY, game.CapTopY());
    game.Step(65);  // about 2.85 s: faded almost away
    const Difference fading = game.Drawn(*badge);
    EXPECT_LT(fading.count, first.count / 3);
    game.Step(10);
    EXPECT_EQ(game.scene().Find("NotLoopedPopUp"), nullptr);
}

}  // namespace
}  // namespace app::testing

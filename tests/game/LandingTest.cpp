// The landing judgement on the real scene: each outcome's points, mark, cue and pop-up, the
// rest gate, and the end of a run (daily points, best score, publishing).
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "game/SFXManager.h"
#include "game/progress/SavedProgress.h"
#include "tests/engine/LogCapture.h"
#include "tests/game/GameSceneFixture.h"

namespace {

using engine::Vec3;

// Drop poses the bottle and writes the flight flags straight into its public fields, so a test
// chooses the outcome without having to find a flick that produces it. The judgement itself is
// left to the running game.
class Landing : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Frames(30);  // the standing bottle settles
    }
    // The tag carries the outcome: ManchaSueloAzul for a normal landing, ManchaSueloDorada for an
    // epic one and ManchaSueloRoja for a fail.
    size_t Marks(const char* tag) { return scene().FindAllWithTag(tag).size(); }
    bool CuePlaying(int slot) {
        return scene().Find("SFXManager")->Get<SFXManager>()->BottleHit[slot]->IsPlaying();
    }
    // Reads the store and not the bottle's own counters, since the two can differ once a daily
    // counter reaches its cap.
    int32_t Stored(const progress::IntKey& key) {
        return progress::SavedProgress(runtime.store()).Get(key);
    }
    // Lifts the bottle off the floor at a roll angle and lets it fall back and rest; the flags
    // say what happened "in flight". Returns once it has been judged (bounded).
    void Drop(float rollDegrees, bool flipped, bool grabbed, float height = 1.0f,
              bool upright = false) {
        Frames(150);  // more than 2 s of game time since the last judgement
        // Taken after the wait, so the height is added to the place where the bottle now rests.
        Vec3 p = bottleObject().position();
        bottleObject().SetEulerAngles({0, 0, rollDegrees});
        bottleObject().SetPosition({p.x, p.y + height, 0});
        // Leftover speed or spin would change the angle at which the bottle comes down.
        bottle().rbBotella->SetVelocity({0, 0, 0});
        bottle().rbBotella->SetAngularVelocity({0, 0, 0});
        // These frames let the game see that the bottle has left the floor. The flags are written
        // afterwards so that they replace whatever those frames set.
        Frames(2);
        bottle().estuvoBocaAbajo = flipped;
        bottle().recienLanzada = grabbed;
        bottle().estuvoBocaArriba = upright;
        // A flag left over from the last judgement would end the loop below at once and pass for a
        // new one. A failed assertion here leaves Drop only, not the calling test.
        ASSERT_FALSE(bottle().yaColisiono) << "the bottle should be off the floor";
        // At most 10 s of frames for the fall and the rest.
        for (int i = 0; i < 600 && !bottle().yaColisiono; ++i) Frames(1);
        ASSERT_TRUE(bottle().yaColisiono) << "the bottle was never judged";
    }
};

TEST_F(Landing, AFlippedBottleRestingOnItsBaseIsANormalLanding) {
    Drop(0, /*flipped=*/true, /*grabbed=*/true);
    EXPECT_EQ(bottle().puntosActuales, 1);
    EXPECT_EQ(Marks("ManchaSueloAzul"), 1u);
    EXPECT_TRUE(CuePlaying(10));
    EXPECT_EQ(bottle().puntuacionInGame->text, "1");
    EXPECT_TRUE(bottle().puntoPreEpic);
    // The judgement uses up the flight flags, so the next rest cannot be scored on this flight's
    // flip or grab.
    EXPECT_FALSE(bottle().recienLanzada);
    EXPECT_FALSE(bottle().estuvoBocaAbajo);

    engine::Object* mark = scene().FindAllWithTag("ManchaSueloAzul").front();
    EXPECT_NEAR(mark->position().x, bottle().botella2->position().x, 0.05f);
    EXPECT_FLOAT_EQ(mark->position().y, -6.0f);
    EXPECT_FLOAT_EQ(mark->position().z, 0.0f);
}

TEST_F(Landing, AnUprightBottleComingToRestOnItsCapIsEpicAndStreaksAreReported) {
    Drop(0, true, true);                              // a normal landing first
    // The height is added to the resting position, so -2.1 lowers the turned bottle. With upright
    // set the cap rest is Epic; without it, it would be NotLooped.
    Drop(180, false, true, -2.1f, /*upright=*/true);  // just above the floor, on its cap
    // Within 30 degrees of 180 is the window from 150 to 210 in which OnCap holds.
    ASSERT_LT(std::abs(bottle().RollAngle() - 180), 30) << "the bottle should rest on its cap";
    // One point from the normal landing and five from the epic one.
    EXPECT_EQ(bottle().puntosActuales, 6);
    EXPECT_EQ(Marks("ManchaSueloDorada"), 1u);
    EXPECT_TRUE(CuePlaying(9));
    EXPECT_EQ(bottle().contadorLanzamientosEpicos, 1);
    EXPECT_EQ(Stored(progress::kContadorLanzamientosEpicosDiarios), 1);
    EXPECT_TRUE(bottle().epicPreEpic);
    EXPECT_FALSE(bottle().puntoPreEpic);
}

TEST_F(Landing, ConsecutiveMarksStackTowardTheCamera) {
    Drop(0, true, true);
    Drop(0, true, true);
    auto marks = scene().FindAllWithTag("ManchaSueloAzul");
    ASSERT_EQ(marks.size(), 2u);
    // Each mark lies 0.0001 above the one before: the first at y -6, the second at -5.9999. Its z
    // is then -6 + 5.9999 = -0.0001, a little nearer the camera, so overlapping marks keep a fixed
    // order.
    EXPECT_NEAR(marks[1]->position().y - marks[0]->position().y, 0.0001f, 1e-6);
    EXPECT_NEAR(marks[1]->position().z, -6.0f - marks[1]->position().y, 1e-6);
    EXPECT_EQ(bottle().puntosActuales, 2);
}

TEST_F(Landing, ADropWithoutALoopPopsUpAndLeavesTheScore) {
    Drop(0, true, true);
    Drop(0, /*flipped=*/false, /*grabbed=*/true);
    EXPECT_EQ(bottle().puntosActuales, 1);
    EXPECT_EQ(Marks("ManchaSueloAzul"), 1u);
    engine::Object* popUp = scene().Find("NotLoopedPopUp");
    ASSERT_NE(popUp, nullptr);
    // Kept as a number because the object is gone by the end of the test.
    const float y0 = popUp->position().y;
    Frames(10);
    EXPECT_GT(popUp->position().y, y0) << "the pop-up flies up";
    Frames(100);  // 3 s of game time at 1.8 is 100 frames
    EXPECT_EQ(scene().Find("NotLoopedPopUp"), nullptr);
    EXPECT_TRUE(bottle().puntoPreEpic) << "a drop does not break the streak";
}

TEST_F(Landing, ARestWithoutAGrabSinceTheLastJudgementHasNoOutcome) {
    Drop(0, false, false);
    // On its side the bottle would be a Fail, but without a grab the rest has no outcome, so the
    // run is not ended.
    Drop(90, false, false);
    EXPECT_EQ(scene().Find("NotLoopedPopUp"), nullptr);
    EXPECT_EQ(Marks("ManchaSueloRoja"), 0u);
    EXPECT_EQ(bottle().puntosActuales, 0);
}

TEST_F(Landing, ASideLandingAfterAGrabEndsTheRun) {
    engine::testing::LogCapture log;
    progress::SavedProgress saved(runtime.store());
    saved.Set(progress::kLocalHighscore, 5);
    saved.Set(progress::kContadorPuntosDiarios, 10);
    // The bottle keeps its own daily count beside the stored one, so both are set to the same
    // start.
    bottle().contadorPuntosDiarios = 10;
    bottle().puntosActuales = 7;
    Drop(90, false, true);
    EXPECT_EQ(Marks("ManchaSueloRoja"), 1u);
    EXPECT_EQ(bottle().puntosActuales, 0);
    EXPECT_EQ(bottle().puntuacionInGame->text, "0");
    // The run of 7 beats the stored best of 5, and the daily sum becomes 10 + 7 = 17.
    EXPECT_EQ(Stored(progress::kLocalHighscore), 7);
    EXPECT_EQ(Stored(progress::kContadorPuntosDiarios), 17);
    EXPECT_EQ(ControlBotella::muertesHastaAnuncio > 0, true);
    EXPECT_NE(std::find(log.infos().begin(), log.infos().end(), "Subiendo score..."),
              log.infos().end())
        << "the run is published";
}

TEST_F(Landing, AFingerOnTheScreenPostponesTheJudgement) {
    // The lift is done by hand here because Drop waits for a judgement, which is just what the
    // finger has to hold back.
    Frames(150);
    Vec3 p = bottleObject().position();
    bottleObject().SetPosition({p.x, p.y + 1, 0});
    Frames(2);
    bottle().recienLanzada = true;
    Press({20, 20});  // not on the cap
    // Over 3 s of frames, ample for a fall from one unit, so only the held finger can be delaying
    // the judgement.
    Frames(200);
    EXPECT_FALSE(bottle().yaColisiono);
    Release();
    Frames(60);
    EXPECT_TRUE(bottle().yaColisiono);
    EXPECT_NE(scene().Find("NotLoopedPopUp"), nullptr);
}

TEST_F(Landing, TheDailyCountersStopBeingStoredAtTheirCaps) {
    progress::SavedProgress saved(runtime.store());
    saved.Set(progress::kContadorPuntosDiarios, 95);
    bottle().contadorPuntosDiarios = 95;
    bottle().puntosActuales = 6;
    Drop(90, false, true);
    // The count in memory goes on to 95 + 6 = 101, while that sum is above 99 and is not written.
    EXPECT_EQ(bottle().contadorPuntosDiarios, 101);
    EXPECT_EQ(Stored(progress::kContadorPuntosDiarios), 95)
        << "above 99 the store keeps the last sum";
}

}  // namespace

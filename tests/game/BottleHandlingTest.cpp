// Grab, drag and throw on the real game scene with real physics, frame by frame.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "game/SFXManager.h"
#include "game/progress/SavedProgress.h"
#include "tests/game/GameSceneFixture.h"

namespace {

using testing_support::GameSceneFixture;

class BottleHandling : public GameSceneFixture {
protected:
    explicit BottleHandling(engine::LocalDate day = {2026, 1, 1}) : GameSceneFixture(day) {}
    int32_t Stored(const progress::IntKey& key) {
        return progress::SavedProgress(runtime.store()).Get(key);
    }
    bool ThrowSoundPlaying() {
        return scene().Find("SFXManager")->Get<SFXManager>()->BottleHit[7]->IsPlaying();
    }
    // A quick upward flick from the standing bottle: a counted throw.
    void QuickThrow() { Flick(120, -500, 8); }
};

TEST_F(BottleHandling, ACapTouchHangsTheBottleOnTheFingerAndAMissGrabsNothing) {
    Frames(5);
    Press({10, 10});
    EXPECT_FALSE(bottle().botellaAgarrada);
    Release();

    Press(CapOnScreen());
    EXPECT_TRUE(bottle().botellaAgarrada);
    EXPECT_TRUE(bottle().recienLanzada);
    EXPECT_NE(bottle().eje, nullptr);
    EXPECT_NE(bottle().ejeAnclaje, nullptr);
    Release();
    EXPECT_FALSE(bottle().botellaAgarrada);
    EXPECT_EQ(bottle().eje, nullptr);
    EXPECT_EQ(bottle().ejeAnclaje, nullptr);
}

TEST_F(BottleHandling, ASlowReleaseIsNoThrowButStillBlocksWhenOffTheFloor) {
    Frames(5);
    Press(CapOnScreen());
    Release();  // still standing: nothing counted, nothing blocked
    EXPECT_EQ(bottle().contadorLanzamientosDiarios, 0);
    EXPECT_FALSE(ThrowSoundPlaying());
    EXPECT_FALSE(bottle().touchBlocked);

    engine::Vec2 cap = CapOnScreen();
    Press(cap);
    for (int i = 1; i <= 60; ++i) MoveTo({cap.x, cap.y - 4.0f * i});  // lift slowly
    Frames(0);
    for (int i = 0; i < 40; ++i) MoveTo({cap.x, cap.y - 240});  // hold still in the air
    ASSERT_FALSE(bottle().yaColisiono) << "the bottle should have left the floor";
    Release();
    EXPECT_EQ(bottle().contadorLanzamientosDiarios, 0);
    EXPECT_FALSE(ThrowSoundPlaying());
    EXPECT_TRUE(bottle().touchBlocked);
}

TEST_F(BottleHandling, AFastReleaseIsACountedThrowStoredUpToOneHundred) {
    Frames(5);
    bottle().contadorLanzamientosDiarios = 99;
    QuickThrow();
    EXPECT_EQ(bottle().contadorLanzamientosDiarios, 100);
    EXPECT_TRUE(ThrowSoundPlaying());
    EXPECT_EQ(Stored(progress::kContadorLanzamientosDiarios), 100);

    ASSERT_TRUE(RunUntilJudged());
    Frames(30);
    QuickThrow();
    EXPECT_EQ(bottle().contadorLanzamientosDiarios, 101);
    EXPECT_EQ(Stored(progress::kContadorLanzamientosDiarios), 100);
}

TEST_F(BottleHandling, PressesAreRefusedWhileBlocked) {
    Frames(5);
    bottle().touchBlocked = true;
    Press(CapOnScreen());
    EXPECT_FALSE(bottle().botellaAgarrada);
}

TEST_F(BottleHandling, TheAnchorIsPinnedBetweenItsHeightsWhileXFollows) {
    Frames(5);
    engine::Vec2 cap = CapOnScreen();
    Press(cap);
    const float screenHeight = static_cast<float>(runtime.device().screenHeight);
    // The screen's top edge looks just under the upper limit: the finger goes on past it.
    for (int i = 0; i < 3; ++i) MoveTo({cap.x + 30, -0.2f * screenHeight});
    engine::Vec3 high = bottle().posicionAnclaje->position();
    EXPECT_NEAR(high.y, 26.5f, 1e-3);
    for (int i = 0; i < 3; ++i) MoveTo({cap.x - 30, screenHeight - 1});
    engine::Vec3 low = bottle().posicionAnclaje->position();
    EXPECT_NEAR(low.y, -2.8f, 1e-3);
    EXPECT_LT(low.x, high.x);
}

// Regression: the anchor kept the depth of the grab's hit on the cap's face instead of moving
// onto the drag plane.
TEST_F(BottleHandling, TheAnchorFollowsTheFingerOntoTheDragPlane) {
    Frames(5);
    engine::Vec2 cap = CapOnScreen();
    Press(cap);
    ASSERT_TRUE(bottle().botellaAgarrada);
    EXPECT_LT(bottle().posicionAnclaje->position().z, -0.5f) << "the grab hits the cap's near face";
    const engine::Vec2 finger{cap.x + 40, cap.y - 120};
    // Held still until the swing and the view have settled: the anchor follows a frame behind.
    for (int i = 0; i < 180; ++i) MoveTo(finger);
    const engine::Ray ray = scene().mainCamera()->ScreenPointToRay(
        finger, static_cast<float>(runtime.device().screenWidth),
        static_cast<float>(runtime.device().screenHeight));
    const float t = -ray.origin.z / ray.direction.z;  // where the ray meets z = 0
    const engine::Vec3 anchor = bottle().posicionAnclaje->position();
    EXPECT_NEAR(anchor.x, ray.origin.x + t * ray.direction.x, 0.02);
    EXPECT_NEAR(anchor.y, ray.origin.y + t * ray.direction.y, 0.02);
    EXPECT_NEAR(anchor.z, 0.0f, 1e-3);
}

TEST_F(BottleHandling, ABottleBelowTheFloorFallsAgainFromAbove) {
    Frames(2);
    engine::Vec3 p = bottleObject().position();
    bottleObject().SetPosition({p.x, -40, p.z});  // under the floor slab
    Frames(1);
    EXPECT_GT(bottleObject().position().y, 15);
}

TEST_F(BottleHandling, TheSceneStartLoadsTheStoredDailyCounters) {
    progress::SavedProgress saved(runtime.store());
    saved.Set(progress::kUltimoDia, 1);
    saved.Set(progress::kUltimoMes, 1);
    saved.Set(progress::kUltimoAno, 2026);  // the same day: nothing is reset
    saved.Set(progress::kContadorLanzamientosDiarios, 40);
    saved.Set(progress::kContadorPuntosDiarios, 12);
    saved.Set(progress::kContadorLanzamientosEpicosDiarios, 3);
    runtime.LoadSceneNow(scenes::kGameSceneName);
    EXPECT_EQ(bottle().contadorLanzamientosDiarios, 40);
    EXPECT_EQ(bottle().contadorPuntosDiarios, 12);
    EXPECT_EQ(bottle().contadorLanzamientosEpicosDiarios, 3);
    EXPECT_FLOAT_EQ(runtime.time().timeScale(), 1.8f);
}

// Days whose slot B is a throw or air-time mission, to see the reports land.
class ThrowMissions : public BottleHandling {
protected:
    ThrowMissions() : BottleHandling({2026, 3, 9}) {}  // 9 March: B = 1, "Lanzamientos60"
};

TEST_F(ThrowMissions, TheSixtiethThrowOfTheDayCompletesItsMission) {
    Frames(5);
    bottle().contadorLanzamientosDiarios = 58;
    QuickThrow();
    ASSERT_TRUE(RunUntilJudged());
    Frames(30);
    EXPECT_EQ(Stored(progress::kMisionBCompleta), 0);
    QuickThrow();
    EXPECT_EQ(bottle().contadorLanzamientosDiarios, 60);
    EXPECT_EQ(Stored(progress::kMisionBCompleta), 1);
}

class AirTime : public BottleHandling {
protected:
    AirTime() : BottleHandling({2026, 1, 1}) {}  // 1 January: B = 3, "Aereo6s"
};

TEST_F(AirTime, SixSecondsAloftReportsWithinItsWindowOnly) {
    Frames(5);
    bottleObject().SetPosition({0, 200, 0});  // far above the floor: no contact for a while
    bottle().contadorAereo = 7.05f;
    Frames(2);
    EXPECT_EQ(Stored(progress::kMisionBCompleta), 0) << "past 7 s nothing is reported";
    bottle().contadorAereo = 6.45f;
    Frames(1);
    EXPECT_EQ(Stored(progress::kMisionBCompleta), 1);
}

}  // namespace

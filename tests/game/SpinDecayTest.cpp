// The spin after a release, played through real frames: the release's x1.5 lasts only when the
// bottle leaves the finger while still on the floor; thrown from the air, the spin fades linearly
// toward zero over two seconds of game time, and the fading stops when the bottle touches the
// floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "game/SFXManager.h"
#include "tests/game/GameSceneFixture.h"

namespace {

using testing_support::GameSceneFixture;

class SpinDecay : public GameSceneFixture {
protected:
    float Spin() { return bottle().rbBotella->angularVelocity().Length(); }
    bool HitSounding() {
        const auto& slots = scene().Find("SFXManager")->Get<SFXManager>()->BottleHit;
        return std::any_of(slots.begin(), slots.begin() + 7,
                           [](const engine::AudioSource* s) { return s->IsPlaying(); });
    }
    // Lifts the bottle by its cap well off the floor, then flicks it up and to the right; the
    // game time at which the release frame began.
    double ThrowFromTheAir() {
        const engine::Vec2 cap = CapOnScreen();
        Press(cap);
        for (int i = 1; i <= 60; ++i) MoveTo({cap.x, cap.y - 10.0f * static_cast<float>(i)});
        for (int i = 0; i < 30; ++i) MoveTo({cap.x, cap.y - 600});
        EXPECT_FALSE(bottle().yaColisiono) << "the bottle should hang in the air";
        for (int i = 1; i <= 6; ++i)
            MoveTo({cap.x + 40.0f * static_cast<float>(i),
                    cap.y - 600 - 20.0f * static_cast<float>(i)});
        const double releaseFrame = runtime.time().gameTime();
        Release();
        return releaseFrame;
    }
};

TEST_F(SpinDecay, TheReleaseSpinIsKeptOneAndAHalfTimesOnlyOffTheFloor) {
    Frames(10);
    // Tipped by a quick sideways move while the base still rests on the floor.
    const engine::Vec2 cap = CapOnScreen();
    Press(cap);
    for (int i = 1; i <= 3; ++i) MoveTo({cap.x + 15.0f * static_cast<float>(i), cap.y});
    ASSERT_TRUE(bottle().yaColisiono);
    Release();
    ASSERT_GT(bottle().angular1.Length(), 0.5f);
    EXPECT_NEAR(Spin(), 1.5f * bottle().angular1.Length(), 1e-3);
    EXPECT_TRUE(bottle().primerImpacto) << "no fading starts";

    ASSERT_TRUE(RunUntilJudged());
    Frames(60);
    ThrowFromTheAir();
    // Thrown from the air the fading starts in the release frame, from the spin at release.
    EXPECT_NEAR(Spin(), (1 - 0.5f * 1.8f / 60) * bottle().angular1.Length(), 1e-3);
}

TEST_F(SpinDecay, FromTheAirTheSpinFadesLinearlyToNothingInTwoSeconds) {
    Frames(10);
    const double releaseFrame = ThrowFromTheAir();
    const float released = bottle().angular1.Length();
    ASSERT_GT(released, 1.0f);
    double t = 0;
    while (!bottle().primerImpacto && t < 3) {
        t = runtime.time().gameTime() - releaseFrame;
        EXPECT_NEAR(Spin(), released * std::max(0.0, 1 - 0.5 * t), 2e-3) << t << " s after";
        Frames(1);
    }
    // Ended by its two seconds, high in the air, with the spin gone.
    EXPECT_NEAR(t, 2.0, 0.031);
    EXPECT_FALSE(HitSounding());
    EXPECT_GT(bottleObject().position().y, 0) << "still flying";
    EXPECT_LT(Spin(), 1e-3);
}

TEST_F(SpinDecay, ThrownDownOntoTheFloorTheFadeStopsAtTheHit) {
    Frames(10);
    const engine::Vec2 cap = CapOnScreen();
    Press(cap);
    for (int i = 1; i <= 30; ++i) MoveTo({cap.x, cap.y - 8.0f * static_cast<float>(i)});
    for (int i = 0; i < 30; ++i) MoveTo({cap.x, cap.y - 240});
    ASSERT_FALSE(bottle().yaColisiono);
    for (int i = 1; i <= 4; ++i)
        MoveTo(
            {cap.x + 30.0f * static_cast<float>(i), cap.y - 240 + 60.0f * static_cast<float>(i)});
    Release();
    int frames = 0;
    while (!bottle().primerImpacto && frames++ < 120) Frames(1);
    EXPECT_TRUE(HitSounding()) << "the floor was hit";
    const float stoppedAt = bottle().contadorLerpTorque;
    EXPECT_LT(stoppedAt, 0.5f);
    ASSERT_TRUE(RunUntilJudged());
    EXPECT_FLOAT_EQ(bottle().contadorLerpTorque, stoppedAt) << "no more fading after the hit";
}

}  // namespace

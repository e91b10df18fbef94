// The end of a run through real fail landings: the best score, the score missions of slot C,
// the daily caps, and stored values out of their range.
#include <gtest/gtest.h>

#include <climits>

#include "game/progress/SavedProgress.h"
#include "tests/game/GameSceneFixture.h"

namespace {

using engine::Vec3;

// A fresh game on `day`, with a stored best, that fails a run of `points` by a side landing.
class RunEnd {
public:
    // The date and the stored best go in before the scene loads, so whatever the scene reads while
    // it starts already sees them. The points are set after 160 frames, just before the drop, and
    // the constructor returns once the drop is over: a test that builds a RunEnd already has one
    // failed run behind it.
    RunEnd(engine::LocalDate day, int32_t best, int32_t points) {
        runtime.device().FixDate(day);
        progress::SavedProgress(runtime.store()).Set(progress::kLocalHighscore, best);
        scenes::RegisterGame(runtime);
        runtime.LoadSceneNow(scenes::kGameSceneName);
        Frames(160);
        bottle().puntosActuales = points;
        DropOnItsSide();
    }
    // Turns the bottle 90 degrees about z, lifts it one unit and lets it fall, which stands in for
    // a real throw. The loop tests yaColisiono before each frame, so the flag must be down again
    // when this is called a second time, or no frame of the fall is run.
    void DropOnItsSide() {
        engine::Object& o = *runtime.scene()->Find("Botella");
        Vec3 p = o.position();
        o.SetEulerAngles({0, 0, 90});
        o.SetPosition({p.x, p.y + 1, 0});
        Frames(2);
        // Raised by hand because no finger gesture threw the bottle.
        bottle().recienLanzada = true;
        // At most 600 frames, ten seconds of game time. Running out of frames is not reported
        // here, so a caller that depends on the landing has to check yaColisiono itself.
        for (int i = 0; i < 600 && !bottle().yaColisiono; ++i) Frames(1);
    }
    ControlBotella& bottle() { return *runtime.scene()->Find("Botella")->Get<ControlBotella>(); }
    // Reads through a new SavedProgress on the same store, so the tests see what was saved and not
    // a copy kept by the bottle.
    int32_t Stored(const progress::IntKey& key) {
        return progress::SavedProgress(runtime.store()).Get(key);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.0f / 60.0f);
    }
    engine::Runtime runtime;
};

// Days on which slot C holds each score mission (C = (day + month) mod 4 + 1).
constexpr engine::LocalDate kFiftyPercentDay{2026, 1, 3};  // "50LocalScore"
// (4 + 1) mod 4 + 1 = 2.
constexpr engine::LocalDate kBeatBestDay{2026, 1, 4};      // "BeatLocalScore"
// (1 + 1) mod 4 + 1 = 3.
constexpr engine::LocalDate kRankingDay{2026, 1, 1};       // "EntraRanking"
// (2 + 1) mod 4 + 1 = 4.
constexpr engine::LocalDate kTopThirdDay{2026, 1, 2};      // "33TopRanking"

TEST(RunEnd, TheBestScoreAndTheScoreMissionsFollowTheStoredBest) {
    struct Case {
        engine::LocalDate day;
        int32_t best, points;
        bool missionDone;
        int32_t bestAfter;
    };
    // The rows sit on both sides of each limit. Equalling the best is enough to beat it (20
    // against 20). Half of a best of 7 is 3.5, so 4 passes and 3 does not: the half is not rounded
    // down. The last four rows start from a store without rankings, where Top10 reads 30 and Top1
    // reads 100: 30 points pass where 29 fail, and 34 pass where 33, just under a third of 100,
    // fail.
    const Case cases[] = {
        {kBeatBestDay, 0, 0, true, 0},        {kFiftyPercentDay, 0, 0, true, 0},
        {kBeatBestDay, 20, 20, true, 20},     {kFiftyPercentDay, 20, 20, true, 20},
        {kBeatBestDay, 20, 21, true, 21},     {kBeatBestDay, 20, 10, false, 20},
        {kFiftyPercentDay, 20, 10, true, 20}, {kFiftyPercentDay, 20, 9, false, 20},
        {kFiftyPercentDay, 7, 4, true, 7},    {kFiftyPercentDay, 7, 3, false, 7},
        {kRankingDay, 0, 29, false, 29},      {kRankingDay, 0, 30, true, 30},
        {kTopThirdDay, 0, 33, false, 33},     {kTopThirdDay, 0, 34, true, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "day " << c.day.day << ", best " << c.best << ", run " << c.points);
        RunEnd game(c.day, c.best, c.points);
        // Without a landing the values below would mean nothing, so a timeout ends the whole test,
        // later cases included.
        ASSERT_TRUE(game.bottle().yaColisiono);
        EXPECT_EQ(game.Stored(progress::kMisionCCompleta), c.missionDone ? 1 : 0);
        // The stored best only moves up: a run of 10 against 20 leaves 20, a run of 21 makes it
        // 21.
        EXPECT_EQ(game.Stored(progress::kLocalHighscore), c.bestAfter);
        EXPECT_EQ(game.bottle().puntosActuales, 0);
    }
}

TEST(RunEnd, DailyPointsCompleteTheirMissionsAtEveryFail) {
    // The first fail happens inside the constructor and brings the daily count to 12, short of the
    // 18 the mission asks for.
    RunEnd game({2026, 1, 10}, 0, 12);  // A = (10 + 1) mod 11 + 1 = 1: "PuntosDiarios18"
    EXPECT_EQ(game.Stored(progress::kContadorPuntosDiarios), 12);
    EXPECT_EQ(game.Stored(progress::kMisionACompleta), 0);
    game.Frames(160);
    // The fail set the run's points back to 0, so the second run needs its own. Its 10 are added
    // to the day's 12, and 22 passes 18.
    game.bottle().puntosActuales = 10;
    game.DropOnItsSide();
    EXPECT_EQ(game.Stored(progress::kContadorPuntosDiarios), 22);
    EXPECT_EQ(game.Stored(progress::kMisionACompleta), 1);
}

// Plays the drop by hand because RunEnd stores nothing but the best score before it loads the
// scene, and here every odd value has to be in the store by then.
TEST(RunEnd, StoredValuesOutOfTheirRangeAreUsedAsReadWithoutHarm) {
    engine::Runtime runtime;
    progress::SavedProgress saved(runtime.store());
    // The stored last day is the same 1 January 2026 that the device is fixed to below, so the
    // game opens on a day already begun and the daily counters are kept; the -5 read after loading
    // shows it.
    saved.Set(progress::kUltimoDia, 1);
    saved.Set(progress::kUltimoMes, 1);
    saved.Set(progress::kUltimoAno, 2026);
    saved.Set(progress::kContadorLanzamientosDiarios, -5);
    saved.Set(progress::kContadorPuntosDiarios, INT32_MAX);
    saved.Set(progress::kContadorLanzamientosEpicosDiarios, INT32_MAX);
    saved.Set(progress::kLocalHighscore, INT32_MAX);
    saved.Set(progress::kUltimoTrail, 42);
    saved.Set(progress::kUltimoModeloBotella, -3);
    saved.Set(progress::kEstrellas, INT32_MAX);
    runtime.device().FixDate({2026, 1, 1});
    scenes::RegisterGame(runtime);
    runtime.LoadSceneNow(scenes::kGameSceneName);
    auto& bottle = *runtime.scene()->Find("Botella")->Get<ControlBotella>();
    EXPECT_EQ(bottle.contadorLanzamientosDiarios, -5);
    for (int i = 0; i < 160; ++i) runtime.Step(1.0f / 60.0f);
    // Any points above 0 would carry a daily count of INT32_MAX past the end of the type.
    bottle.puntosActuales = 3;
    engine::Object& o = *runtime.scene()->Find("Botella");
    o.SetEulerAngles({0, 0, 90});
    o.SetPosition({o.position().x, o.position().y + 1, 0});
    for (int i = 0; i < 2; ++i) runtime.Step(1.0f / 60.0f);
    bottle.recienLanzada = true;
    for (int i = 0; i < 600 && !bottle.yaColisiono; ++i) runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(bottle.yaColisiono);
    EXPECT_EQ(bottle.contadorPuntosDiarios, INT32_MAX) << "the sum stops at the largest count";
    EXPECT_EQ(saved.Get(progress::kLocalHighscore), INT32_MAX);
}

}  // namespace

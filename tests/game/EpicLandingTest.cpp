// Epic landings played through real frames: the per-scene and daily epic counters and their
// mission reports, the streak keys, the run-score reports after a judgement. The flicks are found
// by playing: the game is deterministic, so a sequence of flicks that lands epic from the scene's
// start lands epic every time; a few known ones are tried first, then the sweep's grid.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/Runtime.h"
#include "game/MenusFixture.h"
#include "scenes/GameScene.h"
#include "tests/game/FlickSweep.h"
#include "tests/game/Player.h"

namespace {

using landing::Outcome;
using testing_support::Gesture;
using testing_support::Gestures;
using testing_support::kStandUp;
using testing_support::MenusFixture;
using testing_support::Player;

// Flicks tried first: ones that landed epic in these sequences when the tests were written; then
// the sweep's grid, then a finer one of quick flicks.
Gestures Candidates() {
    Gestures all = {
        {{15, 20, 0.10f}}, {{30, 20, 0.06f}}, {{5, 8, 0.07f}}, {{5, 18, 0.09f}}, {{15, 4, 0.05f}}};
    for (const testing_support::Flick& f : testing_support::FingerFlickGrid())
        if (!f.afterSwing) all.push_back({f});  // the player here flicks from rest only
    for (float direction = -45; direction <= 45; direction += 5)
        for (float length = 4; length <= 24; length += 2)
            for (float seconds : {0.05f, 0.07f, 0.09f, 0.11f, 0.13f})
                all.push_back({{direction, length, seconds}});
    return all;
}

std::vector<Outcome> PlayOnFreshScene(const Gestures& gestures) {
    engine::Runtime rt;
    scenes::RegisterGame(rt);
    rt.LoadSceneNow(scenes::kGameSceneName);
    return Player(rt).Play(gestures);
}

// The first candidate that lands `wanted` after `before` has been played from the start
// (found once per wanted sequence and kept).
std::optional<Gesture> FindNext(const Gestures& before, Outcome wanted) {
    for (const Gesture& candidate : Candidates()) {
        Gestures all = before;
        all.push_back(candidate);
        if (PlayOnFreshScene(all).back() == wanted) return candidate;
    }
    return std::nullopt;
}

// What a step of a sequence must do: land an outcome with some flick, or stand the bottle up.
struct Wanted {
    Outcome outcome = Outcome::None;
    bool standUp = false;
    auto operator<=>(const Wanted&) const = default;
};
const Wanted kEpic{Outcome::Epic}, kNormal{Outcome::Normal}, kFail{Outcome::Fail};
const Wanted kStandsUp{Outcome::None, true};

// A sequence of gestures from the scene's start doing the wanted steps, in order; shorter when
// no candidate lands a step.
const Gestures& SequenceLanding(const std::vector<Wanted>& steps) {
    static std::map<std::vector<Wanted>, Gestures> found;
    auto it = found.find(steps);
    if (it != found.end()) return it->second;
    Gestures gestures;
    for (const Wanted& step : steps) {
        std::optional<Gesture> next =
            step.standUp ? std::optional<Gesture>(kStandUp) : FindNext(gestures, step.outcome);
        if (!next) break;
        gestures.push_back(*next);
    }
    return found[steps] = gestures;
}

class EpicLanding : public MenusFixture {
protected:
    // A new day whose slot A is mission `mission` (January, day mission - 2, of a year not
    // played yet), with the day's epic landings so far.
    void StartDay(int mission, int32_t epicsToday = 0) {
        const engine::LocalDate day{++year_, 1, mission - 2};
        ReloadOn(day);  // the new day's reset
        saved().Set(progress::kContadorLanzamientosEpicosDiarios, epicsToday);
        ReloadOn(day);
        ASSERT_EQ(misiones().misionA, mission);
    }
    bool SlotADone() { return Stored(progress::kMisionACompleta) == 1; }
    // Plays the first `count` gestures of a sequence found for `steps` and checks that they land
    // as they did when they were found (whatever a stand-up's own landing was).
    void PlayFirst(size_t count, const std::vector<Wanted>& steps) {
        const Gestures& gestures = SequenceLanding(steps);
        ASSERT_EQ(gestures.size(), steps.size()) << "no flicks found for this sequence";
        const Gestures first(gestures.begin(), gestures.begin() + static_cast<long>(count));
        const std::vector<Outcome> outcomes = player.Play(first);
        for (size_t i = 0; i < count; ++i) {
            if (!steps[i].standUp) {
                EXPECT_EQ(outcomes[i], steps[i].outcome) << "gesture " << i;
            }
        }
    }
    void PlayAll(const std::vector<Wanted>& steps) { PlayFirst(steps.size(), steps); }
    Player player{runtime};
    int year_ = 2030;
};

// Slot A's missions by number (the catalogue's first table).
constexpr int kSolo9Puntos = 3, kSolo15Puntos = 4, kEpicas2Hoy = 5, kEpicas3Hoy = 6,
              kEpicas2Partida = 7, kEpicTrasNormal = 8, kEpicTrasEpic = 9;

TEST_F(EpicLanding, TheDaysEpicLandingsReportTwoAndThreeAndStopAtFour) {
    struct Case {
        int mission;
        int32_t before;  // epic landings stored earlier today
        bool completes;
        int32_t storedAfter;
    };
    const Case cases[] = {
        {kEpicas2Hoy, 0, false, 1}, {kEpicas2Hoy, 1, true, 2}, {kEpicas2Hoy, 2, false, 3},
        {kEpicas3Hoy, 1, false, 2}, {kEpicas3Hoy, 2, true, 3}, {kEpicas3Hoy, 3, true, 4},
        {kEpicas3Hoy, 4, false, 4},  // the fifth is neither stored nor reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mission " << c.mission << ", " << c.before << " before");
        StartDay(c.mission, c.before);
        PlayAll({kEpic});
        EXPECT_EQ(SlotADone(), c.completes);
        EXPECT_EQ(Stored(progress::kContadorLanzamientosEpicosDiarios), c.storedAfter);
        EXPECT_EQ(bottle().contadorLanzamientosEpicosDiarios, c.before + 1);
    }
}

TEST_F(EpicLanding, TheSecondEpicOfTheSceneReportsItsMissionAndAReloadStartsAgain) {
    StartDay(kEpicas2Partida);
    PlayFirst(1, {kEpic, kEpic});
    EXPECT_FALSE(SlotADone());
    Reload();  // leaving the game for the menu: the scene's count starts again
    PlayFirst(1, {kEpic, kEpic});
    EXPECT_FALSE(SlotADone());
    Reload();
    PlayAll({kEpic, kEpic});
    EXPECT_TRUE(SlotADone());
    EXPECT_EQ(bottle().contadorLanzamientosEpicos, 2);
}

TEST_F(EpicLanding, EpicAfterEpicAndEpicAfterNormalReportTheirStreaks) {
    StartDay(kEpicTrasEpic);
    PlayAll({kEpic, kEpic});
    EXPECT_TRUE(SlotADone());

    StartDay(kEpicTrasNormal);
    PlayAll({kNormal, kEpic});
    EXPECT_TRUE(SlotADone());
}

TEST_F(EpicLanding, AFailBetweenBreaksTheStreak) {
    StartDay(kEpicTrasNormal);
    PlayAll({kNormal, kFail, kStandsUp, kEpic});
    EXPECT_FALSE(SlotADone());
}

TEST_F(EpicLanding, RunScoresOfNineToEighteenAndFifteenToTwentyFourAreReported) {
    // Two epic landings make 10; standing the bottle up from its cap is a normal landing, 11;
    // a third epic makes 16.
    const std::vector<Wanted> run = {kEpic, kEpic, kStandsUp, kEpic};
    StartDay(kSolo9Puntos);
    PlayFirst(1, run);
    EXPECT_FALSE(SlotADone()) << "5 points";
    Reload();
    PlayFirst(2, run);
    EXPECT_EQ(bottle().puntosActuales, 10);
    EXPECT_TRUE(SlotADone());

    StartDay(kSolo15Puntos);
    PlayFirst(3, run);
    EXPECT_FALSE(SlotADone()) << bottle().puntosActuales << " points";
    Reload();
    PlayAll(run);
    EXPECT_GE(bottle().puntosActuales, 15);
    EXPECT_LE(bottle().puntosActuales, 24);
    EXPECT_TRUE(SlotADone());
}

}  // namespace

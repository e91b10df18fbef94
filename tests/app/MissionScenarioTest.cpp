// Every mission of the catalogue completed the player's way: the real game started on a date that
// offers it, played by an automation script of flicks and taps only, and checked where the player
// sees it (the slot's description and tick on the missions screen after the game is ended) and in
// the saved progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiText.h"
#include "game/MissionCatalogue.h"
#include "game/progress/SavedProgress.h"
#include "scenes/GameScene.h"
#include "tests/app/AppFixture.h"
#include "tests/app/PlayedMoves.h"
#include "tests/engine/LogCapture.h"

namespace {

using namespace testing_support;

struct Scenario {
    const char* key;
    engine::LocalDate date;
    std::string script;  // played from the Main screen of a fresh game
};

std::ostream& operator<<(std::ostream& out, const Scenario& s) { return out << s.key; }

// A run of `landings` normal landings closed by a fail: the run's points go to the day, the best
// score and the ranking tests.
std::string RunOf(int landings) {
    return Times(landings, kNormalLanding) + ExpectPoints(landings) + kFailLanding +
           ExpectPoints(0);
}

// Each script plays exactly what its mission asks (the 60th throw, the 30th red mark, a run of
// exactly 30 points) and checks on the way what the player sees: the points after the landings,
// the counts in the cleaning box before the sweep.
std::vector<Scenario> Catalogue() {
    return {
        // Slot A.
        {"PuntosDiarios18", {2026, 3, 8}, RunOf(18)},
        // Two runs of the day, in two games: 12 + 18.
        {"PuntosDiarios30", {2026, 4, 8}, RunOf(12) + kEndTheGame + RunOf(18)},
        {"Solo9Puntos", {2026, 5, 8}, Times(9, kNormalLanding) + ExpectPoints(9)},
        {"Solo15Puntos", {2026, 6, 8}, Times(15, kNormalLanding) + ExpectPoints(15)},
        // Over two games of one day: the day's count is kept in the saved progress.
        {"2LanzamientosEpicosDiarios", {2026, 7, 8}, kEpicsInTwoGames + ExpectPoints(5)},
        {"3LanzamientosEpicosDiarios",
         {2026, 8, 8},
         kEpicLanding + kSecondEpicInARow + kThirdEpicInARow + ExpectPoints(15)},
        {"2LanzamientosEpicos", {2026, 9, 8}, kEpicNormalEpic + ExpectPoints(11)},
        {"EpicTrasNormal", {2026, 10, 8}, kNormalThenEpic + ExpectPoints(6)},
        {"EpicTrasEpic", {2026, 11, 8}, kEpicLanding + kSecondEpicInARow + ExpectPoints(10)},
        {"Sesion5Minutos", {2026, 12, 8}, kNotLoopedThrow + GameSeconds(5 * 120 + 10)},
        // Over two games of one day: 9 minutes, then 7 more.
        {"Jugar15Minutos",
         {2026, 1, 9},
         kNotLoopedThrow + GameSeconds(9 * 120 + 10) + kEndTheGame + kNotLoopedThrow +
             GameSeconds(7 * 120 + 10)},
        // Slot B.
        {"Lanzamientos60", {2026, 6, 6}, Times(60, kNotLoopedThrow)},
        {"Lanzamientos100", {2026, 7, 6}, Times(100, kNotLoopedThrow)},
        {"Aereo6s", {2026, 8, 6}, kSixSecondsInTheAir},
        {"Aereo10s", {2026, 9, 6}, kTenSecondsInTheAir},
        {"Borrar30Rojas", {2026, 10, 6}, Times(30, kFailLanding) + SweepTheFloor(0, 0, 30)},
        {"Borrar50Rojas", {2026, 11, 6}, Times(50, kFailLanding) + SweepTheFloor(0, 0, 50)},
        {"Borrar12Azules", {2026, 12, 6}, Times(12, kNormalLanding) + SweepTheFloor(0, 12, 0)},
        {"Borrar20Azules", {2026, 1, 6}, Times(20, kNormalLanding) + SweepTheFloor(0, 20, 0)},
        {"Borrar2Doradas", {2026, 2, 6}, kEpicLanding + kSecondEpicInARow + SweepTheFloor(2, 0, 0)},
        {"Borrar3Doradas",
         {2026, 3, 6},
         kEpicLanding + kSecondEpicInARow + kThirdEpicInARow + SweepTheFloor(3, 0, 0)},
        // Mixed colours, none of them enough on its own for a colour mission.
        {"Borrar45Totales",
         {2026, 4, 6},
         Times(19, kNormalLanding) + Times(26, kFailLanding) + SweepTheFloor(0, 19, 26)},
        // Measured on this game: played straight after the thirtieth normal landing, one of the
        // 45 fails comes to rest without a mark; after a second's pause all 45 leave theirs.
        {"Borrar75Totales",
         {2026, 5, 6},
         Times(30, kNormalLanding) + "run 1\n" + Times(45, kFailLanding) +
             SweepTheFloor(0, 30, 45)},
        // Slot C, on a first day with no best score stored.
        {"50LocalScore", {2026, 10, 2}, RunOf(1)},
        {"BeatLocalScore", {2026, 11, 2}, RunOf(1)},
        {"EntraRanking", {2026, 12, 2}, RunOf(30)},
        {"33TopRanking", {2026, 1, 2}, RunOf(34)},
    };
}

struct SlotOfKey {
    char letter = '?';
    const missions::MissionRow* row = nullptr;
};

SlotOfKey FindInCatalogue(const std::string& key) {
    const std::pair<char, std::span<const missions::MissionRow>> slots[] = {
        {'A', missions::SlotA()}, {'B', missions::SlotB()}, {'C', missions::SlotC()}};
    for (const auto& [letter, table] : slots)
        for (const auto& row : table)
            if (row.key == key) return {letter, &row};
    return {};
}

int32_t TodaysNumber(char slot, engine::LocalDate date) {
    const missions::DayRoster roster = missions::RosterFor(date.day, date.month);
    return slot == 'A' ? roster.a : slot == 'B' ? roster.b : roster.c;
}

const progress::IntKey& CompletionKey(char slot) {
    return slot == 'A'   ? progress::kMisionACompleta
           : slot == 'B' ? progress::kMisionBCompleta
                         : progress::kMisionCCompleta;
}

class MissionPlayed : public ::testing::TestWithParam<Scenario> {};

TEST_P(MissionPlayed, OnADateThatOffersItTheScriptCompletesIt) {
    const Scenario& scenario = GetParam();
    const SlotOfKey slot = FindInCatalogue(scenario.key);
    ASSERT_NE(slot.row, nullptr) << "not in the catalogue";
    ASSERT_EQ(TodaysNumber(slot.letter, scenario.date), slot.row->number)
        << "the date does not offer the mission";

    app::AppOptions options = HeadlessOptions();
    options.date = scenario.date;
    options.adsFill = "never";  // no interstitial breaks into the long sessions
    std::unique_ptr<engine::Runtime> runtime = app::GameSetup::CreateRuntime(options);
    ASSERT_TRUE(runtime);
    engine::testing::LogCapture log;
    ScriptRun run = PlayScript(*runtime, "run 0.2\n" + scenario.script + kEndAndOpenMissions);
    EXPECT_EQ(run.exitCode, 0);
    for (const std::string& error : log.errors())
        EXPECT_FALSE(Contains(error, "script line"))
            << "the script did not play as written: " << error;

    engine::Scene& scene = *runtime->scene();
    const std::string letter(1, slot.letter);
    engine::Object* description = scene.Find("DescripcionMision" + letter);
    ASSERT_NE(description, nullptr) << "the missions screen is not shown";
    EXPECT_EQ(description->Get<engine::UiText>()->text, slot.row->description);
    engine::Object* tick = scene.FindIncludingInactive("MisionCheck" + letter);
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->activeInHierarchy()) << "no tick on slot " << letter;
    EXPECT_EQ(progress::SavedProgress(runtime->store()).Get(CompletionKey(slot.letter)), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryMission, MissionPlayed, ::testing::ValuesIn(Catalogue()),
                         [](const auto& info) { return std::string("Key_") + info.param.key; });

// The device's clock, set by the test: the game is left running over midnight.
class DayTurningOver : public ::testing::Test {
protected:
    void SetUp() override {
        app::AppOptions options = HeadlessOptions();
        options.date.reset();  // no --date: the game reads the device's clock
        runtime = app::GameSetup::CreateRuntime(options);
        ASSERT_TRUE(runtime);
        runtime->device().SetClock([this] { return clock; });
        // The scene was started on the system's date; start it again on the test's clock.
        runtime->LoadSceneNow(scenes::kGameSceneName);
    }
    void Play(const std::string& script) { EXPECT_EQ(PlayScript(*runtime, script).exitCode, 0); }
    int32_t Stored(const progress::IntKey& key) {
        return progress::SavedProgress(runtime->store()).Get(key);
    }
    std::string Description(const char* slot) {
        return runtime->scene()
            ->Find(std::string("DescripcionMision") + slot)
            ->Get<engine::UiText>()
            ->text;
    }
    bool Ticked(const char* slot) {
        return runtime->scene()
            ->FindIncludingInactive(std::string("MisionCheck") + slot)
            ->activeInHierarchy();
    }

    engine::LocalDate clock{2026, 3, 1};
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(DayTurningOver, EndingTheGameAfterMidnightShowsTheNewDaysMissionsAndClearsTheDay) {
    // 1 March offers "Reach the 50% of your local score." in slot C: a run of 3 completes it.
    Play("run 0.2\n" + RunOf(3) + kEndAndOpenMissions);
    EXPECT_EQ(Description("C"), "Reach the 50% of your local score.");
    EXPECT_TRUE(Ticked("C"));
    EXPECT_EQ(Stored(progress::kContadorLanzamientosDiarios), 4);
    EXPECT_EQ(Stored(progress::kContadorPuntosDiarios), 3);

    // A new game; midnight passes while it runs: the running game still counts into 1 March.
    Play("tap BotonHome\nrun 0.5\n" + kNotLoopedThrow + GameSeconds(130));
    clock = {2026, 3, 2};
    Play(kNotLoopedThrow);
    EXPECT_EQ(Stored(progress::kContadorLanzamientosDiarios), 6);
    EXPECT_EQ(Stored(progress::kMinutosSesionTotal), 1);

    // Ending the game starts the scene on 2 March: its missions, no ticks, the day's counts at 0.
    Play(kEndAndOpenMissions);
    const missions::DayRoster roster = missions::RosterFor(2, 3);
    EXPECT_EQ(Description("A"), missions::Description(missions::SlotA(), roster.a));
    EXPECT_EQ(Description("B"), missions::Description(missions::SlotB(), roster.b));
    EXPECT_EQ(Description("C"), "Reach your local highscore.");
    for (const char* slot : {"A", "B", "C", "D"}) EXPECT_FALSE(Ticked(slot)) << slot;
    EXPECT_EQ(Stored(progress::kMisionCCompleta), 0);
    EXPECT_EQ(Stored(progress::kContadorLanzamientosDiarios), 0);
    EXPECT_EQ(Stored(progress::kContadorPuntosDiarios), 0);
    EXPECT_EQ(Stored(progress::kContadorLanzamientosEpicosDiarios), 0);
    EXPECT_EQ(Stored(progress::kMinutosSesionTotal), 0);
    EXPECT_EQ(Stored(progress::kUltimoDia), 2);

    // And the new day counts from 0: the next throw is its first.
    Play("tap BotonHome\nrun 0.5\n" + kNotLoopedThrow);
    EXPECT_EQ(Stored(progress::kContadorLanzamientosDiarios), 1);
}

}  // namespace

// The daily missions on the real game scene: the roster from the date, the new-day reset,
// completion by key with its stars, slot D, the score-goal bonus and the completion pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "game/MenusFixture.h"
#include "game/MissionCatalogue.h"
#include "scenes/GameScene.h"

namespace {

using testing_support::MenusFixture;

// The titles are compared exactly, including the line breaks and the leading space of the goal
// title.
constexpr const char* kMissionTitle = "MISSION\nCOMPLETE";
constexpr const char* kGoalTitle = " GOAL\nREACHED!";

TEST(MissionCatalogue, EveryKeyNamesExactlyOneRowAndUnknownNumbersHaveTheFallback) {
    std::map<std::string_view, int> rows;
    // Counts the keys of the three tables in one map. A mission is reported by its key alone,
    // without its slot, so a key present in two tables would be ambiguous.
    for (auto table : {missions::SlotA(), missions::SlotB(), missions::SlotC()})
        for (const auto& row : table) ++rows[row.key];
    // 27 distinct keys, each counted once below, also fix the number of rows in the three tables
    // together at 27.
    EXPECT_EQ(rows.size(), 27u);
    for (const auto& [key, count] : rows) EXPECT_EQ(count, 1) << key;
    EXPECT_EQ(missions::Description(missions::SlotA(), 0), "There is no mission for today.");
    EXPECT_EQ(missions::Description(missions::SlotC(), 5), "There is no mission for today.");
}

// Short names for the pop-up, the stars and the stored date. The helpers fetch the objects on
// every call, so they still work after a reload has replaced the scene.
class Missions : public MenusFixture {
protected:
    engine::UiText& title() { return *misiones().avisoMisionCompletaParent; }
    engine::UiText& body() { return *misiones().avisoMisionCompleta; }
    // The title's object stands for the whole pop-up: it is switched on with a message and off by
    // the hiding.
    bool popUpShown() { return title().object().activeSelf(); }
    int32_t stars() { return Stored(progress::kEstrellas); }
    // Writes the date of the last start as the store keeps it, in three separate values. A reload
    // compares them with the device's date to decide whether a new day has begun.
    void StoreDate(engine::LocalDate d) {
        saved().Set(progress::kUltimoDia, d.day);
        saved().Set(progress::kUltimoMes, d.month);
        saved().Set(progress::kUltimoAno, d.year);
    }
};

TEST_F(Missions, TheDateAloneChoosesTheDaysMissions) {
    struct Case {
        engine::LocalDate day;
        int32_t a, b, c;
        const char *textA, *textB, *textC;
    };
    // The last two rows differ only in the year and give the same three missions, so day and month
    // decide. The tests below rely on this when they change the year to get a new day.
    const Case cases[] = {
        {{2026, 1, 1},
         3,
         3,
         3,
         "Reach a score of 9pts.",
         "Stay 6 seconds in the air.",
         "Join the global ranking."},
        {{2026, 1, 10},
         1,
         12,
         4,
         "Get a total of 18pts among all the throws done today.",
         "Clean 75 spots at the same time.",
         "Reach the 33% of the world's Top1 player."},
        {{2026, 3, 9},
         2,
         1,
         1,
         "Get a total of 30pts among all the throws done today.",
         "Realize 60 launches today.",
         "Reach the 50% of your local score."},
        {{2026, 6, 15},
         11,
         10,
         2,
         "Play at least 15 minutes in one day.",
         "Clean 3 goldenspots at the same time.",
         "Reach your local highscore."},
        {{2026, 12, 31},
         11,
         8,
         4,
         "Play at least 15 minutes in one day.",
         "Clean 20 bluespots at the same time.",
         "Reach the 33% of the world's Top1 player."},
        {{2031, 12, 31},
         11,
         8,
         4,
         "Play at least 15 minutes in one day.",
         "Clean 20 bluespots at the same time.",
         "Reach the 33% of the world's Top1 player."},
    };
    for (const Case& c : cases) {
        ReloadOn(c.day);
        SCOPED_TRACE(std::to_string(c.day.year) + "-" + std::to_string(c.day.month) + "-" +
                     std::to_string(c.day.day));
        EXPECT_EQ(misiones().misionA, c.a);
        EXPECT_EQ(misiones().misionB, c.b);
        EXPECT_EQ(misiones().misionC, c.c);
        EXPECT_EQ(misiones().descripcionMisionA->text, c.textA);
        EXPECT_EQ(misiones().descripcionMisionB->text, c.textB);
        EXPECT_EQ(misiones().descripcionMisionC->text, c.textC);
    }
}

TEST_F(Missions, AnyOtherStoredDateClearsTheDayAndTheSameDateKeepsIt) {
    const engine::LocalDate today{2026, 5, 20};
    struct Case {
        const char* what;
        engine::LocalDate stored;
        bool newDay;
    };
    // Each of the last three rows differs from today in a single part: day, month or year. The
    // stored date in June lies after today and still counts as a new day, so the test is for a
    // different date and not for a later one.
    const Case cases[] = {
        {"the same date", today, false},
        {"the day before", {2026, 5, 19}, true},
        {"a clock set back a month", {2026, 6, 20}, true},
        {"the same day a year earlier", {2025, 5, 20}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything a new day clears is given a value first, so that a missing reset shows. This
        // is repeated for each row because the one before may have cleared it.
        for (const auto* key : {&progress::kMisionACompleta, &progress::kMisionBCompleta,
                                &progress::kMisionCCompleta, &progress::kMisionDCompleta})
            saved().Set(*key, 1);
        saved().Set(progress::kContadorLanzamientosDiarios, 50);
        saved().Set(progress::kContadorPuntosDiarios, 40);
        saved().Set(progress::kMinutosSesionTotal, 7);
        StoreDate(c.stored);
        ReloadOn(today);
        const int32_t flag = c.newDay ? 0 : 1;
        EXPECT_EQ(Stored(progress::kMisionACompleta), flag);
        EXPECT_EQ(Stored(progress::kMisionDCompleta), flag);
        // Today's date is stored in either case, so another start on the same day clears nothing.
        EXPECT_EQ(Stored(progress::kUltimoDia), 20);
        EXPECT_EQ(Stored(progress::kUltimoMes), 5);
        EXPECT_EQ(Stored(progress::kUltimoAno), 2026);
        EXPECT_EQ(Stored(progress::kContadorLanzamientosDiarios), c.newDay ? 0 : 50);
        EXPECT_EQ(Stored(progress::kMinutosSesionTotal), c.newDay ? 0 : 7);
        // The bottle has its own copies of two counters. They must agree with the store after the
        // start; copies taken before the reset and left alone would still hold 50 and 40.
        EXPECT_EQ(bottle().contadorLanzamientosDiarios, c.newDay ? 0 : 50);
        EXPECT_EQ(bottle().contadorPuntosDiarios, c.newDay ? 0 : 40);
        for (engine::Object* tick : {misiones().misionCheckA, misiones().misionCheckB,
                                     misiones().misionCheckC, misiones().misionCheckD})
            EXPECT_EQ(IsShown(tick), !c.newDay) << tick->name();
    }
}

TEST_F(Missions, CompletingABAndCPays114AndSlotDOnce) {
    engine::testing::LogCapture log;  // 1 January: A "Solo9Puntos", B "Aereo6s", C "EntraRanking"
    struct Step {
        const char* key;
        int32_t starsAfter;
        const char* message;
        engine::Object* Misiones::*tick;
    };
    // A and B pay 1 star each. C pays 1 as well, but it also completes the set, so slot D adds 3
    // in the same call: 2 + 1 + 3 = 6. The messages are the pop-up's own texts, which differ from
    // the descriptions in the mission list.
    const Step steps[] = {
        {"Solo9Puntos", 1, "9pts in a row.", &Misiones::misionCheckA},
        {"Aereo6s", 2, "Throw it for 6 seconds up in the air.", &Misiones::misionCheckB},
        {"EntraRanking", 6, "Match a decent highscore to join the world ranking.",
         &Misiones::misionCheckC},
    };
    for (const Step& s : steps) {
        misiones().MisionCompleta(s.key);
        EXPECT_EQ(stars(), s.starsAfter) << s.key;
        EXPECT_TRUE(IsShown(misiones().*s.tick)) << s.key;
        EXPECT_TRUE(popUpShown()) << s.key;
        // In the last step two slots complete at once, and the pop-up keeps the text of C; slot D
        // does not replace it.
        EXPECT_EQ(body().text, s.message);
        EXPECT_EQ(title().text, kMissionTitle);
        EXPECT_EQ(canvas().contadorEstrellas->text, std::to_string(s.starsAfter));
    }
    EXPECT_EQ(Stored(progress::kMisionDCompleta), 1);
    EXPECT_TRUE(IsShown(misiones().misionCheckD));

    // Reporting the missions again must neither pay nor trigger slot D a second time, which the
    // single log line confirms.
    for (const char* again : {"EntraRanking", "Solo9Puntos", "Aereo6s"})
        misiones().MisionCompleta(again);
    EXPECT_EQ(stars(), 6) << "a done slot pays nothing";
    const auto& lines = log.infos();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HACE LA D"), 1);

    // The next start on the same day shows the four ticks at once.
    Reload();
    for (engine::Object* tick : {misiones().misionCheckA, misiones().misionCheckB,
                                 misiones().misionCheckC, misiones().misionCheckD})
        EXPECT_TRUE(IsShown(tick)) << tick->name();
}

TEST_F(Missions, OnlyTodaysMissionInAnOpenSlotIsCompleted) {
    struct Case {
        engine::LocalDate day;
        const char* key;
        // Points at the one flag expected to change. The loop below compares addresses, so this
        // must be the shared key object itself and not a copy of it.
        const progress::IntKey* slot;  // nullptr: nothing completes
        const char* message;
    };
    const Case cases[] = {
        {{2026, 1, 2}, "Aereo6s", nullptr, ""},  // slot B is "Aereo10s" today
        {{2026, 1, 2},
         "Aereo10s",
         &progress::kMisionBCompleta,
         "Throw it for 10 seconds up in the air."},
        {{2026, 1, 1}, "solo9puntos", nullptr, ""},  // keys compare exactly
        {{2026, 1, 1}, "Solo9Puntos", &progress::kMisionACompleta, "9pts in a row."},
        {{2026, 1, 10},
         "33TopRanking",
         &progress::kMisionCCompleta,
         "Beat the 33% of the best highcore in the world."},
        {{2026, 1, 10}, "Sesion5Minutos", nullptr, ""},
    };
    int year = 2040;
    for (const Case& c : cases) {
        // The first row runs in 2041 and each later one a year further on. No date repeats, so
        // every start clears the slots, while the missions stay those of the row's day and month.
        ReloadOn({++year, c.day.month, c.day.day});  // a new day every time
        SCOPED_TRACE(c.key);
        misiones().MisionCompleta(c.key);
        // Checks all three flags, so a report that completes a wrong slot in addition to the right
        // one is caught too.
        for (const auto* slot : {&progress::kMisionACompleta, &progress::kMisionBCompleta,
                                 &progress::kMisionCCompleta})
            EXPECT_EQ(Stored(*slot), slot == c.slot ? 1 : 0) << slot->name;
        EXPECT_EQ(stars(), c.slot ? 1 : 0);
        EXPECT_EQ(popUpShown(), c.slot != nullptr);
        if (c.slot) {
            EXPECT_EQ(body().text, c.message);
        }
        // Puts the stars back to zero so that the next row can expect exactly 0 or 1.
        saved().Set(progress::kEstrellas, 0);
    }
}

TEST_F(Missions, AReportBeforeTheStartStepIsIgnored) {
    // With another date stored, the new-day reset would clear a flag set too early and hide the
    // mistake this test looks for.
    StoreDate({2026, 1, 1});  // the same day: nothing is cleared by the start
    // The game scene with a report made as it is built, before any start step.
    runtime.RegisterScene(scenes::kGameSceneName, [](engine::Scene& scene) {
        scenes::BuildGameScene(scene);
        // Runs inside the scene's builder, right after the objects exist. The key is today's
        // mission for slot A, so the same report made after the start would complete it and pay a
        // star.
        scene.FindIncludingInactive("Misiones")->Get<Misiones>()->MisionCompleta("Solo9Puntos");
    });
    Reload();
    EXPECT_EQ(Stored(progress::kMisionACompleta), 0);
    EXPECT_EQ(stars(), 0);
    EXPECT_FALSE(popUpShown());
}

TEST_F(Missions, AScoreGoalPaysItsStarsUnderTheGoalTitleUntilTheHiding) {
    struct Case {
        int32_t n;
        const char* text;
    };
    // The argument is both the number of stars and the tens of the score: 3 pays 3 stars for a
    // score of 30. A single star has its own wording, without the plural.
    const Case cases[] = {
        {1, "You won 1 star for reaching the score of 10."},
        {2, "You won 2 stars for reaching the score of 20."},
        {3, "You won 3 stars for reaching the score of 30."},
        {5, "You won 5 stars for reaching the score of 50."},
    };
    int32_t total = 0;
    for (const Case& c : cases) {
        misiones().EstrellaBonus(c.n);
        // No reload separates the rows, so the stars add up: 1, 3, 6 and 11.
        total += c.n;
        EXPECT_TRUE(popUpShown());
        EXPECT_EQ(title().text, kGoalTitle);
        EXPECT_EQ(body().text, c.text);
        EXPECT_EQ(stars(), total);
        // 4.9 s is just before the hiding at 5 s, and the further 0.2 s goes just past it. Every
        // row therefore starts with the pop-up hidden and the title reset.
        RunGameSeconds(4.9);
        EXPECT_TRUE(popUpShown()) << "up for 5 s of game time";
        RunGameSeconds(0.2);
        EXPECT_FALSE(popUpShown());
        EXPECT_EQ(title().text, kMissionTitle);
    }
}

TEST_F(Missions, ASecondMessageGoesWithTheFirstOnesHiding) {
    misiones().EstrellaBonus(1);
    // Each message plans its own hiding 5 s after it appears: the goal's at 5 s and the mission's
    // at 8 s. The first one does not know about the second message and takes it down after only 2
    // s.
    RunGameSeconds(3);
    misiones().MisionCompleta("Solo9Puntos");
    EXPECT_EQ(title().text, kGoalTitle) << "a completion leaves the title as it is";
    EXPECT_EQ(body().text, "9pts in a row.");
    // 3 + 1.9 = 4.9 s, just before the first hiding; the next 0.2 s passes it.
    RunGameSeconds(1.9);
    EXPECT_TRUE(popUpShown());
    RunGameSeconds(0.2);
    EXPECT_FALSE(popUpShown()) << "the first showing's hiding came due";
    EXPECT_EQ(title().text, kMissionTitle);
    // The pop-up is already hidden, so a second hiding would leave no trace. The marker makes it
    // visible: at 8.1 s the title must have been written again.
    title().text = "marker";
    RunGameSeconds(3);
    EXPECT_FALSE(popUpShown());
    EXPECT_EQ(title().text, kMissionTitle) << "the second hiding only resets the title";
}

}  // namespace

// The landing-mark cleaning box on the real game scene: its slides and toggles, its counts, the
// sweep and the cleaning missions it completes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "game/MenusFixture.h"

namespace {

using testing_support::MenusFixture;

// Local heights of the box when hidden and when open. The slide covers 533 units downwards to
// open.
constexpr float kOut = 1040, kIn = 507;

// Initialised by position as golden, blue, red, the order in which the labels are listed too.
struct Marks {
    int golden, blue, red;
};

class Cleaning : public MenusFixture {
protected:
    engine::Object& box() { return *canvas().cuadroBorrar; }
    float height() { return box().localPosition().y; }
    // Landing marks from the bottle's own templates, as landings leave them.
    void Leave(Marks m) {
        // Marks are placed straight on the floor without a throw, so the tests choose the counts
        // exactly and no landing has to be played out.
        auto add = [&](const engine::ObjectTemplate& mark, int n) {
            for (int i = 0; i < n; ++i) scene().Instantiate(mark, {0, -6, 0});
        };
        add(bottle().prefabSueloEpic, m.golden);
        add(bottle().prefabSueloWin, m.blue);
        add(bottle().prefabSueloFail, m.red);
    }
    size_t MarksLeft() {
        // Counted by tag across the whole scene, so marks left by anything else would be included.
        return scene().FindAllWithTag("ManchaSueloDorada").size() +
               scene().FindAllWithTag("ManchaSueloAzul").size() +
               scene().FindAllWithTag("ManchaSueloRoja").size();
    }
    std::vector<std::string> Labels() {
        return {canvas().textoContadorDorados->text, canvas().textoContadorAzules->text,
                canvas().textoContadorRojos->text};
    }
    static std::vector<std::string> LabelsOf(Marks m) {
        // The exact label text, colour and "spots" written as one word.
        return {"Goldenspots: " + std::to_string(m.golden), "Bluespots: " + std::to_string(m.blue),
                "Redspots: " + std::to_string(m.red)};
    }
};

TEST_F(Cleaning, TheBoxSlidesInWithTheCountsAndOutAgainInOneSecondEach) {
    EXPECT_FALSE(IsShown(&box()));
    // Exact equality: the box rests at its hidden height before any slide has run.
    EXPECT_EQ(height(), kOut);
    Leave({1, 2, 3});
    Tap("MinimenuBorrar");
    EXPECT_TRUE(IsShown(&box()));
    EXPECT_EQ(Labels(), LabelsOf({1, 2, 3}));
    // Less than half of the one-second slide, so the box must be strictly between its two ends.
    // The next 0.6 s bring the total to 1.05 s, just past the end.
    RunGameSeconds(0.45);
    EXPECT_GT(height(), kIn);
    EXPECT_LT(height(), kOut);
    RunGameSeconds(0.6);
    EXPECT_FLOAT_EQ(height(), kIn);
    EXPECT_EQ(box().localPosition().x, 0);

    // The labels are filled when the box is opened, so marks added while it is open must not show.
    Leave({0, 0, 4});
    RunGameSeconds(1);
    EXPECT_EQ(Labels(), LabelsOf({1, 2, 3})) << "the counts do not follow new landings";

    Tap("MinimenuBorrar");
    EXPECT_TRUE(IsShown(&box())) << "hidden only at the end of the slide";
    RunGameSeconds(1.1);
    EXPECT_FALSE(IsShown(&box()));
    EXPECT_FLOAT_EQ(height(), kOut);
}

TEST_F(Cleaning, ASecondToggleOnTheWayInRestartsOrReversesTheSlide) {
    // Still above 700: a second slide in counts again and starts again from 1040.
    Tap("MinimenuBorrar");
    Frames(4);
    // The toggle goes by height, so this branch is tested only while the box is still above 700.
    // Too many frames before this point would test the other one.
    ASSERT_GT(height(), 700);
    Leave({2, 0, 0});
    const float before = height();
    canvas().MinimenuBorrar();
    Frames(1);
    // A slide that simply carried on would be lower after another frame; a higher box shows that
    // it started again from the top.
    EXPECT_GT(height(), before) << "back up towards 1040";
    EXPECT_EQ(Labels(), LabelsOf({2, 0, 0}));
    RunGameSeconds(1.1);
    EXPECT_TRUE(IsShown(&box()));
    EXPECT_FLOAT_EQ(height(), kIn);

    // Below 700 on the way in: a slide out runs alongside and wins.
    Tap("MinimenuBorrar");  // out
    RunGameSeconds(1.1);
    ASSERT_FALSE(IsShown(&box()));
    Tap("MinimenuBorrar");  // in
    while (height() >= 700) Frames(1);
    // Called just after the box passes below 700, some 340 of its 533 units down, while the slide
    // in is still running. The box must nevertheless end up hidden at 1040.
    canvas().MinimenuBorrar();
    RunGameSeconds(1.1);
    EXPECT_FALSE(IsShown(&box()));
    EXPECT_FLOAT_EQ(height(), kOut);
}

TEST_F(Cleaning, AGrabSlidesAnOpenBoxAwayAndLeavesAHiddenOneAlone) {
    // Each slide runs as a scheduler routine, so an unchanged count after the grab shows that none
    // was started.
    const size_t routines = runtime.scheduler().runningRoutines();
    Grab();
    Release();
    EXPECT_EQ(runtime.scheduler().runningRoutines(), routines) << "no slide for a hidden box";
    EXPECT_FALSE(IsShown(&box()));
    // Starts the second half from a fresh scene, without the effects of the grab above.
    Reload();

    canvas().MinimenuBorrar();
    RunGameSeconds(1.1);
    ASSERT_TRUE(IsShown(&box()));
    Grab();
    Release();
    EXPECT_EQ(Screen(), CanvasMenu::Game);
    RunGameSeconds(1.1);
    EXPECT_FALSE(IsShown(&box()));
    EXPECT_FLOAT_EQ(height(), kOut);
}

TEST_F(Cleaning, TheSweepRemovesEveryMarkAndZeroesTheLabels) {
    Leave({2, 5, 7});
    canvas().MinimenuBorrar();
    RunGameSeconds(1.1);
    // Moved off -6 beforehand, so that the check below can pass only if the sweep resets it.
    bottle().posicionFinalManchaY = -5.99f;
    Tap("BtnBorrar");
    EXPECT_TRUE(canvas().barrerSFX->IsPlaying());
    EXPECT_EQ(MarksLeft(), 0u);
    EXPECT_EQ(Labels(), LabelsOf({0, 0, 0}));
    EXPECT_FLOAT_EQ(bottle().posicionFinalManchaY, -6.0f) << "the next mark starts on the floor";
    EXPECT_TRUE(IsShown(&box())) << "the box stays open after a sweep";

    Tap("BtnBorrar");  // nothing left: the sound and the zero labels only
    EXPECT_TRUE(canvas().barrerSFX->IsPlaying());
    EXPECT_EQ(Labels(), LabelsOf({0, 0, 0}));
}

// Stands in for the mission controller and keeps the keys reported to it, in order.
class RecordingMisiones : public Misiones {
public:
    void Start() override {}
    // Records the key and completes nothing, so a report shows up here whichever missions the day
    // has.
    void MisionCompleta(const std::string& key) override { keys.push_back(key); }
    std::vector<std::string> keys;
};

TEST_F(Cleaning, TheSweepReportsTheTotalThenGoldenBlueAndRed) {
    auto& recorder = scene().CreateObject("MisionesGrabadas").Add<RecordingMisiones>();
    // The canvas now reports to the recorder. The scene holds the object, so the pointer is good
    // until the scene is reloaded, and this test does not reload.
    canvas().scriptMisiones = &recorder;
    struct Case {
        Marks marks;
        std::vector<std::string> keys;
    };
    // The first case totals 3 + 20 + 52 = 75 and the second 2 + 12 + 31 = 45, both exactly on a
    // limit. Each count reports just the highest limit it reaches: 75 marks do not report the 45
    // key as well.
    const Case cases[] = {
        {{3, 20, 52}, {"Borrar75Totales", "Borrar3Doradas", "Borrar20Azules", "Borrar50Rojas"}},
        {{2, 12, 31}, {"Borrar45Totales", "Borrar2Doradas", "Borrar12Azules", "Borrar30Rojas"}},
    };
    Tap("MinimenuBorrar");
    RunGameSeconds(1.1);
    for (const Case& c : cases) {
        // The sweep empties the scene but not the recorder, so the keys of the previous case are
        // cleared here.
        recorder.keys.clear();
        Leave(c.marks);
        Tap("BtnBorrar");
        // Comparing whole vectors also catches a wrong order, a repeated key or an extra one.
        EXPECT_EQ(recorder.keys, c.keys);
    }
}

TEST_F(Cleaning, ASweepCompletesExactlyTheCleaningMissionsItsCountsReach) {
    // Each cleaning key is slot B's mission on one January date: mission n on day n - 2.
    struct Key {
        const char* name;
        int mission;
    };
    // Missions 5 to 12 fall on 3 to 10 January.
    const Key keys[] = {{"Borrar30Rojas", 5},    {"Borrar50Rojas", 6},   {"Borrar12Azules", 7},
                        {"Borrar20Azules", 8},   {"Borrar2Doradas", 9},  {"Borrar3Doradas", 10},
                        {"Borrar45Totales", 11}, {"Borrar75Totales", 12}};
    struct Case {
        Marks marks;
        std::set<std::string> reported;
    };
    // Counts sit on or just under the limits: 2 + 11 + 31 = 44 misses the total of 45 by one and
    // 11 misses the blue 12, while 0 + 12 + 33 = 45 reaches both. In the fourth case 19 blue earn
    // the 12 key but not the 20, and 29 red earn nothing.
    const Case cases[] = {
        {{2, 11, 31}, {"Borrar2Doradas", "Borrar30Rojas"}},
        {{3, 20, 52}, {"Borrar75Totales", "Borrar3Doradas", "Borrar20Azules", "Borrar50Rojas"}},
        {{0, 12, 33}, {"Borrar45Totales", "Borrar12Azules", "Borrar30Rojas"}},
        {{1, 19, 29}, {"Borrar45Totales", "Borrar12Azules"}},  // one golden is nothing
        {{0, 0, 0}, {}},
    };
    int year = 2030;
    for (const Case& c : cases) {
        for (const Key& key : keys) {
            // The year goes up before each use, so the 40 combinations run on 40 different dates,
            // from 2031 to 2070, and no completed mission carries over from the one before.
            ReloadOn({++year, 1, key.mission - 2});  // a new day every time
            // Without the expected mission in slot B, a stored 0 below would prove nothing.
            ASSERT_EQ(misiones().misionB, key.mission);
            Leave(c.marks);
            // Called directly with the box still closed: the sweep counts the marks itself and
            // does not rely on the labels having been filled.
            canvas().BtnBorrar();
            // Checks both directions: a reached limit must store 1, and a key outside the reported
            // set must leave 0.
            EXPECT_EQ(Stored(progress::kMisionBCompleta), c.reported.count(key.name) ? 1 : 0)
                << key.name << " after " << c.marks.golden << " golden, " << c.marks.blue
                << " blue, " << c.marks.red << " red";
        }
    }
}

}  // namespace

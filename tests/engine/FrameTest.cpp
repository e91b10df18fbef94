// The frame as behaviours see it: step order, game time and its scale, delayed calls and
// routines, creation and destruction, finding objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

using engine::Object;
using engine::Runtime;
using engine::Scene;

// One step is 1/60 s, so frame counts read as time: at time scale 1, Frames(60) is one second. The
// sums are rounded floats, hence the NEAR comparisons on accumulated time.
constexpr float kFrame = 1.0f / 60.0f;

// One list shared by all recorders of a test, so the order of steps across different objects can
// be compared as a single sequence.
struct Journal {
    std::vector<std::string> lines;
};

// Writes each step it receives as "object:step". It overrides nothing for hiding or destruction,
// so those show up only as updates that are missing from the journal.
class Recorder : public engine::Behaviour {
public:
    explicit Recorder(Journal& journal) : journal_(journal) {}
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void Ping() { Note("ping"); }
    void ScheduleOnce(float delay) { Invoke(&Recorder::Ping, "Ping", delay); }
    void ScheduleRepeating(float first, float every) {
        InvokeRepeating(&Recorder::Ping, "Ping", first, every);
    }
    void Launch(engine::Routine r) { StartRoutine(std::move(r)); }
    // The name is read from the owning object, so two recorders on one object write identical
    // lines, as Second does further down.
    void Note(const std::string& what) { journal_.lines.push_back(object().name() + ":" + what); }

private:
    Journal& journal_;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs again on every load, so a and b are reassigned to the new scene's
        // recorders after a reload.
        runtime.RegisterScene("Test", [this](Scene& scene) {
            a = &scene.CreateObject("A").Add<Recorder>(journal);
            Object& hidden = scene.CreateObject("Hidden");
            // Hidden before its recorder is added, so b has had no awake, enable or start when the
            // load ends.
            hidden.SetActive(false);
            b = &hidden.Add<Recorder>(journal);
        });
        // The load completes inside this call, so each test begins with A's awake, enable and
        // start already in the journal, before any frame has run.
        runtime.LoadSceneNow("Test");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrame);
    }

    Runtime runtime;
    Journal journal;
    // The scene's objects own these recorders. After A is destroyed and its frame has ended, a
    // must not be used until a reload sets it again.
    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

TEST_F(FrameTest, SceneObjectsWakeAndStartAtLoadAndInactiveOnesWaitUntilShown) {
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A:awake", "A:enable", "A:start"}));
    journal.lines.clear();
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A:update"}));

    journal.lines.clear();
    // Showing the object wakes and enables it inside this call, but its start waits for the next
    // frame. There it comes before A:update, because starts run ahead of all updates.
    runtime.scene()->FindIncludingInactive("Hidden")->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Hidden:awake", "Hidden:enable"}));
    Frames(1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"Hidden:awake", "Hidden:enable", "Hidden:start", "A:update",
                                        "Hidden:update"}));
}

TEST_F(FrameTest, FindSeesOnlyActiveObjects) {
    EXPECT_NE(runtime.scene()->Find("A"), nullptr);
    EXPECT_EQ(runtime.scene()->Find("Hidden"), nullptr);
    EXPECT_NE(runtime.scene()->FindIncludingInactive("Hidden"), nullptr);
}

TEST_F(FrameTest, GameTimeFollowsTheScaleAndStopsAtZeroWhileRealTimeRuns) {
    runtime.time().SetTimeScale(1.8f);
    // 60 frames of 1/60 s at scale 1.8 give 1.8 game seconds. The 60 frames at scale 0 add none,
    // while real time counts all 120 frames as 2.0 s.
    Frames(60);
    EXPECT_NEAR(runtime.time().gameTime(), 1.8, 1e-4);
    runtime.time().SetTimeScale(0);
    Frames(60);
    EXPECT_NEAR(runtime.time().gameTime(), 1.8, 1e-4);
    EXPECT_NEAR(runtime.time().realTimeSinceStartup(), 2.0, 1e-4);
}

TEST_F(FrameTest, AClockReadingSetsRealTimeAndNeverTurnsItBack) {
    runtime.time().SetTimeScale(2);
    // The second argument is the clock reading: real time jumps to 5.0, while game time advances
    // by the step times the scale, 0.1 * 2 = 0.2.
    runtime.Step(0.1f, 5.0);
    EXPECT_DOUBLE_EQ(runtime.time().realTimeSinceStartup(), 5.0);
    EXPECT_NEAR(runtime.time().gameTime(), 0.2, 1e-6);
    runtime.Step(0.1f, 4.0);  // a reading behind the clock changes nothing
    EXPECT_DOUBLE_EQ(runtime.time().realTimeSinceStartup(), 5.0);
    runtime.Step(0.5f);  // frames without a reading add their step
    EXPECT_DOUBLE_EQ(runtime.time().realTimeSinceStartup(), 5.5);
}

TEST_F(FrameTest, DelayedCallsRunOnGameTimeAndRepeat) {
    a->ScheduleOnce(0.5f);
    a->ScheduleRepeating(1.0f, 1.0f);
    journal.lines.clear();
    runtime.time().SetTimeScale(2.0f);  // 0.5 game seconds = 15 frames
    // 14 frames at scale 2 make 28/60, about 0.467 game seconds, just short of the 0.5 delay. The
    // 15th frame reaches it.
    Frames(14);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "A:ping"), 0);
    Frames(1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "A:ping"), 1);
    // That makes 90 frames of 1/30 game second. The expected 4 pings are the single call plus the
    // three repeats.
    Frames(15 + 30 * 2);  // game time 3.0: the repeating call ran at 1, 2 and 3
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "A:ping"), 4);
}

TEST_F(FrameTest, DelayedCallsAndRoutinesDieWithTheirObject) {
    a->ScheduleOnce(0.1f);
    int resumed = 0;
    // The counter is a parameter, not a capture: the lambda object dies at the end of this
    // statement, while parameters live in the coroutine's own frame and stay valid when it
    // resumes.
    a->Launch([](int& counter) -> engine::Routine {
        for (;;) {
            ++counter;
            co_await engine::NextFrame{};
        }
    }(resumed));
    EXPECT_EQ(resumed, 1);  // the first step runs inside the start
    runtime.scene()->Destroy(a->object());
    EXPECT_EQ(runtime.scene()->Find("A"), nullptr) << "a destroyed object is no longer found";
    EXPECT_TRUE(a->object().destroyed()) << "but it lives on until the end of the frame";
    journal.lines.clear();
    // 30 frames are 0.5 s, well past the 0.1 s delay, so a ping that outlived its object would
    // have appeared. From here on a is no longer touched.
    Frames(30);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(runtime.scene()->Find("A"), nullptr);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(runtime.scheduler().pendingCalls(), 0u);
    EXPECT_EQ(runtime.scheduler().runningRoutines(), 0u);
}

TEST_F(FrameTest, RoutinesWaitFramesGameSecondsAndConditions) {
    std::vector<std::string> steps;
    bool open = false;
    a->Launch([](std::vector<std::string>& out, bool& gate) -> engine::Routine {
        out.push_back("begun");
        co_await engine::NextFrame{};
        out.push_back("next frame");
        co_await engine::WaitSeconds{1.0f};
        out.push_back("a second later");
        co_await engine::WaitUntil{[&gate] { return gate; }};
        out.push_back("gate open");
    }(steps, open));
    EXPECT_EQ(steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(steps.back(), "next frame");
    // The wait began in frame 1, so it ends one second after that. 59 more frames fall one short,
    // and the next one completes it.
    Frames(59);
    EXPECT_EQ(steps.back(), "next frame");
    Frames(1);
    EXPECT_EQ(steps.back(), "a second later");
    Frames(5);
    EXPECT_EQ(steps.back(), "a second later");
    // Changing the flag resumes nothing by itself; the condition is tested again during the next
    // frame.
    open = true;
    Frames(1);
    EXPECT_EQ(steps.back(), "gate open");
    EXPECT_EQ(runtime.scheduler().runningRoutines(), 0u);
}

TEST_F(FrameTest, TimedDestructionAndReloadKeepClassWideValues) {
    // Static, so it stands for state kept outside the scene's objects. It is set afresh below so
    // that a repeated run begins with the same value.
    static int survivesReload = 0;
    survivesReload = 7;
    runtime.scene()->Destroy(a->object(), 1.0f);
    Frames(59);
    EXPECT_NE(runtime.scene()->Find("A"), nullptr);
    Frames(1);
    EXPECT_EQ(runtime.scene()->Find("A"), nullptr);

    // Unlike LoadSceneNow in SetUp, this request is given a frame before the result is checked.
    runtime.LoadScene("Test");
    Frames(1);
    ASSERT_NE(runtime.scene()->Find("A"), nullptr);
    EXPECT_EQ(survivesReload, 7);
}

TEST_F(FrameTest, ChildrenFollowTheirParentsPositionAndTurn) {
    Scene& scene = *runtime.scene();
    Object& parent = scene.CreateObject("Parent");
    Object& child = scene.CreateObject("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    parent.SetPosition({10, 5, 0});
    parent.SetEulerAngles({0, 0, 90});
    // A quarter turn about z takes the child's local (1, 0, 0) to (0, 1, 0); adding the parent's
    // (10, 5, 0) gives (10, 6, 0).
    EXPECT_NEAR(child.position().x, 10, 1e-5);
    EXPECT_NEAR(child.position().y, 6, 1e-5);
    EXPECT_FLOAT_EQ(child.eulerAngles().z, 90);
    // Only the parent is destroyed here; the child must go with it.
    scene.Destroy(parent);
    Frames(1);
    EXPECT_EQ(scene.FindIncludingInactive("Child"), nullptr);
}

// A recorder that also does something to the scene in its per-frame step.
class Meddler : public Recorder {
public:
    Meddler(Journal& journal, std::function<void()> act)
        : Recorder(journal), act_(std::move(act)) {}
    void Update() override {
        // The update is noted before acting, so lines caused by the action follow it in the
        // journal.
        Recorder::Update();
        if (act_) act_();
    }

private:
    std::function<void()> act_;
};

// The scene keeps the behaviours that have steps in their own lists; these cases are where that
// bookkeeping could lose the order of creation, or a show, hide or destruction.
TEST_F(FrameTest, StepsKeepCreationOrderThroughHidingShowingAndChangesMadeMidFrame) {
    Scene& scene = *runtime.scene();
    Object* third = nullptr;
    Object* fourth = nullptr;
    Object* fifth = nullptr;
    bool armed = false;
    // Once armed, First's step hides the third object, shows the fourth and destroys the fifth,
    // all later in creation order, and makes a sixth.
    Object& first = scene.CreateObject("First");
    first.Add<Meddler>(journal, [&] {
        // Disarms itself as it checks, so the changes happen in exactly one frame.
        if (!std::exchange(armed, false)) return;
        third->SetActive(false);
        fourth->SetActive(true);
        scene.Destroy(*fifth);
        scene.Instantiate({[this](Scene& s) -> Object& {
                              Object& made = s.CreateObject("Sixth");
                              made.Add<Recorder>(journal);
                              return made;
                          }},
                          {});
    });
    Object& second = scene.CreateObject("Second");
    second.Add<Recorder>(journal);
    second.Add<Recorder>(journal);  // two on one object: in the order they were added
    third = &scene.CreateObject("Third");
    third->Add<Recorder>(journal);
    fourth = &scene.CreateObject("Fourth");
    fourth->Add<Recorder>(journal);
    fifth = &scene.CreateObject("Fifth");
    fifth->Add<Recorder>(journal);
    // These objects were created after the load, so the test wakes them itself. Sixth is woken by
    // Instantiate.
    for (Object* o : {&first, &second, third, fourth, fifth}) scene.WakeObject(*o);
    Frames(1);  // every one starts
    // Fourth has already started, so showing it mid-frame logs only an enable and it can update in
    // that same frame.
    fourth->SetActive(false);
    armed = true;
    journal.lines.clear();
    Frames(1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"A:update", "First:update", "Fourth:enable", "Sixth:awake",
                                        "Sixth:enable", "Second:update", "Second:update",
                                        "Fourth:update"}))
        << "Third hidden and Fifth destroyed before their turn, Fourth shown before its turn";

    third->SetActive(true);
    // Drops the enable line that showing Third has just written, leaving only the frame's own
    // steps.
    journal.lines.clear();
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "Sixth:start", "A:update", "First:update", "Second:update",
                                 "Second:update", "Third:update", "Fourth:update", "Sixth:update"}))
        << "Sixth, made during the updates, starts next frame; Third, shown again, keeps its "
           "place";
}

TEST_F(FrameTest, FindingByNameAndTagFollowsTagsShowingHidingAndDestruction) {
    Scene& scene = *runtime.scene();
    Object& hiddenTwin = scene.CreateObject("Twin");
    Object& shownTwin = scene.CreateObject("Twin");
    hiddenTwin.SetActive(false);
    EXPECT_EQ(scene.Find("Twin"), &shownTwin) << "the first active one of that name";
    EXPECT_EQ(scene.FindIncludingInactive("Twin"), &hiddenTwin);
    hiddenTwin.SetActive(true);
    EXPECT_EQ(scene.Find("Twin"), &hiddenTwin) << "in creation order once shown";

    std::vector<Object*> red;
    for (int i = 0; i < 4; ++i) {
        red.push_back(&scene.CreateObject("Mark"));
        red.back()->SetTag("Red");
    }
    red[1]->SetTag("Blue");
    red[2]->SetActive(false);
    // red[1] left when its tag changed and red[2] is hidden, so only the first and last remain.
    EXPECT_EQ(scene.FindAllWithTag("Red"), (std::vector<Object*>{red[0], red[3]}));
    EXPECT_EQ(scene.FindAllWithTag("Blue"), (std::vector<Object*>{red[1]}));
    scene.Destroy(*red[0]);
    EXPECT_EQ(scene.FindAllWithTag("Red"), (std::vector<Object*>{red[3]})) << "at once";
    Frames(1);
    // Shown again, it is listed ahead of red[3]: the result follows creation order, not the order
    // of showing.
    red[2]->SetActive(true);
    EXPECT_EQ(scene.FindAllWithTag("Red"), (std::vector<Object*>{red[2], red[3]}));
    scene.Destroy(shownTwin);
    scene.Destroy(hiddenTwin);
    Frames(1);
    EXPECT_EQ(scene.FindIncludingInactive("Twin"), nullptr);
    // A tag that no object carries gives an empty list.
    EXPECT_TRUE(scene.FindAllWithTag("Green").empty());
}

}  // namespace

// The intro scene: the loading bar, the hand-over to the game scene, and the privacy gate.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiSystem.h"
#include "engine/UiText.h"
#include "game/intro/PoliticaPrivacidad.h"
#include "game/progress/SavedProgress.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The fixture loads nothing by itself: a test that uses the shared runtime calls Start first,
// because the other helpers read whatever scene is current.
class Intro : public ::testing::Test {
protected:
    // Language and acceptance are put in place before the intro is loaded, so the scene finds them
    // from its first frame. With accepted false the key is left unwritten rather than set to 0.
    // RegisterGame comes before the load because scenes are loaded by name.
    void Start(const std::string& language, bool accepted) {
        runtime.device().language = language;
        if (accepted) progress::SavedProgress(runtime.store()).Set(progress::kPrivacyPolicy, 1);
        scenes::RegisterGame(runtime);
        runtime.LoadSceneNow(scenes::kIntroSceneName);
    }
    // Looks the bar up even when it is inactive. The lookup is used without a null check, so call
    // this only while a scene that holds the bar is loaded.
    float Bar() {
        return runtime.scene()
            ->FindIncludingInactive("BarraDeCarga")
            ->Get<engine::UiImage>()
            ->fillAmount;
    }
    // Find passes over inactive objects, so a null result means the object is hidden. It means the
    // same for a name that does not exist, which is why the tests also check for a panel that must
    // be present.
    engine::Object* Shown(const char* name) { return runtime.scene()->Find(name); }
    void Tap(const char* name) {
        engine::Object* o = runtime.scene()->Find(name);
        ASSERT_NE(o, nullptr) << name;
        // The pointer works in screen pixels while UI rectangles are laid out on the canvas, so
        // the centre is converted before it is fed.
        engine::Vec2 c = o->Get<engine::UiRect>()->CanvasCentre();
        engine::Vec2 px =
            engine::UiSystem::CanvasToScreen(c, static_cast<float>(runtime.device().screenWidth),
                                             static_cast<float>(runtime.device().screenHeight));
        // Press and release each get a frame of their own; fed within one frame, the press would
        // be overwritten before any step had seen it.
        runtime.pointer().Feed(true, px);
        runtime.Step(kFrame);
        runtime.pointer().Feed(false, px);
        runtime.Step(kFrame);
    }
    engine::Runtime runtime;
};

TEST_F(Intro, WithThePolicyAcceptedTheGameTakesOverAfterOneFrameAndAPause) {
    Start("English", true);
    EXPECT_EQ(Shown("PanelEN"), nullptr);
    ASSERT_NE(Shown("Logo"), nullptr);
    int frames = 0;
    float lastBar = 0;
    // The 400 frame bound turns a hand-over that never comes into a failed check instead of an
    // endless loop.
    while (runtime.scene()->name() != scenes::kGameSceneName && frames < 400) {
        // Read before the step, because the step may replace the intro; after the loop lastBar
        // holds the value from the last frame on which the intro was current.
        lastBar = Bar();
        runtime.Step(kFrame);
        ++frames;
    }
    EXPECT_EQ(runtime.scene()->name(), scenes::kGameSceneName);
    // 1.5 s at 60 frames a second is 90 frames, so 92 are expected and 90 to 94 pass.
    EXPECT_NEAR(frames, 1 + 90 + 1, 2) << "one frame, then 1.5 s, then the activation";
    EXPECT_NEAR(lastBar, 0.95f, 1e-4);
}

TEST_F(Intro, WithoutAcceptanceTheBarStopsUntilThePlayerAccepts) {
    Start("Spanish", false);
    ASSERT_NE(Shown("PanelES"), nullptr);
    EXPECT_EQ(Shown("Logo"), nullptr);
    // 300 frames are 5 s, far beyond the 92 or so an accepted start needs, so still being in the
    // intro shows that the gate holds.
    for (int i = 0; i < 300; ++i) runtime.Step(kFrame);
    EXPECT_EQ(runtime.scene()->name(), scenes::kIntroSceneName);
    EXPECT_NEAR(Bar(), 0.8f, 1e-4);

    Tap("AceptarPolitica");
    EXPECT_EQ(Shown("PanelES"), nullptr);
    EXPECT_NE(Shown("Logo"), nullptr);
    EXPECT_EQ(progress::SavedProgress(runtime.store()).Get(progress::kPrivacyPolicy), 1);
    // The pause after acceptance takes about 90 frames, so 100 are enough.
    for (int i = 0; i < 100 && runtime.scene()->name() != scenes::kGameSceneName; ++i)
        runtime.Step(kFrame);
    EXPECT_EQ(runtime.scene()->name(), scenes::kGameSceneName);
}

TEST_F(Intro, ThePanelFollowsTheDeviceLanguage) {
    // Four exact language names have a panel of their own and the other names fall back to
    // PanelEN. The lower-case "spanish" case pins that the match is case-sensitive.
    const std::pair<const char*, const char*> cases[] = {
        {"Spanish", "PanelES"},    {"French", "PanelFR"},  {"Italian", "PanelIT"},
        {"Portuguese", "PanelPO"}, {"German", "PanelEN"},  {"Catalan", "PanelEN"},
        {"Unknown", "PanelEN"},    {"English", "PanelEN"}, {"spanish", "PanelEN"}};
    for (const auto& [language, panel] : cases) {
        // A new runtime for each language, so no panel or stored value carries over from the case
        // before.
        engine::Runtime rt;
        rt.device().language = language;
        scenes::RegisterGame(rt);
        rt.LoadSceneNow(scenes::kIntroSceneName);
        // Counting over the five panels catches a second panel left showing, which the lookup of
        // the expected one alone would miss.
        int shown = 0;
        for (const char* name : {"PanelES", "PanelFR", "PanelIT", "PanelPO", "PanelEN"})
            if (rt.scene()->Find(name)) ++shown;
        EXPECT_EQ(shown, 1) << language;
        EXPECT_NE(rt.scene()->Find(panel), nullptr) << language;
    }
}

TEST_F(Intro, TheFrenchPanelWritesItsAccents) {
    Start("French", false);
    const std::string& body = Shown("PanelFRTexto")->Get<engine::UiText>()->text;
    EXPECT_NE(body.find("vos scores à notre classement"), std::string::npos) << body;
}

TEST_F(Intro, AnAcceptanceSurvivesAKillRightAfterIt) {
    // The process id keeps test runs side by side apart. The path is built before the fork, so
    // parent and child use the same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("upend-accept-" + std::to_string(getpid()) + ".db"))
                                 .string();
    std::filesystem::remove(path);
    // The kill has to happen in a child process, as it would otherwise end the test run itself.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Runtime rt(engine::RuntimeOptions{.storePath = path});
        scenes::RegisterGame(rt);
        rt.LoadSceneNow(scenes::kIntroSceneName);
        rt.Step(kFrame);
        rt.scene()
            ->FindIncludingInactive("PoliticaPrivacidad")
            ->Get<PoliticaPrivacidad>()
            ->AceptarPolitica();
        // SIGKILL cannot be caught, so no destructor or exit handler gets to write anything: the
        // acceptance must have reached the file by the time AceptarPolitica returned.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Opened afresh in the parent with 0 as the fallback, so a 1 can only have come from the file.
    engine::Store store(path);
    EXPECT_EQ(store.GetInt("PrivacyPolicy", 0), 1);
    std::filesystem::remove(path);
    // SQLite side files, which a killed process can leave next to the database.
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
}

}  // namespace

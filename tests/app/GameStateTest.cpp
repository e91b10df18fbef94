// The state line: its keys in order, null for what a scene lacks, only shown labels, and label
// text escaped so the line stays one valid JSON object.
#include <gtest/gtest.h>

#include <regex>

#include "app/GameState.h"
#include "app/HeadlessRunner.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiText.h"
#include "tests/app/AppFixture.h"

namespace {

using testing_support::Contains;

TEST(GameState, ASceneWithoutMenusOrBottleGivesNullsAndItsShownLabels) {
    engine::Runtime runtime;
    // Registering loads nothing: the first capture below still reports a null scene, and the
    // objects appear after LoadSceneNow.
    runtime.RegisterScene("Vacio", [](engine::Scene& scene) {
        engine::Object& panel = scene.CreateObject("Panel");
        // All three labels share one name, which JSON keys may not do usefully, so the later ones
        // are expected as "Label#2" and "Label#3" in order of creation.
        scene.CreateObject("Label", &panel).Add<engine::UiText>("one \"quoted\"\nline");
        scene.CreateObject("Label", &panel).Add<engine::UiText>("back\\slash\ttab");
        scene.CreateObject("Label", &panel).Add<engine::UiText>("third");
        engine::Object& hidden = scene.CreateObject("Hidden");
        hidden.SetActive(false);
        // This label is active itself but sits under an inactive parent; the next one is switched
        // off directly. Both ways of being hidden must keep a text out of the line.
        scene.CreateObject("Inside", &hidden).Add<engine::UiText>("not shown");
        scene.CreateObject("Off").Add<engine::UiText>("off").object().SetActive(false);
    });
    EXPECT_EQ(app::GameState::Capture(runtime).ToJson(),
              R"({"scene":null,"screen":null,"points":null,"bottle":null,"held":null,"texts":{}})");
    runtime.LoadSceneNow("Vacio");
    EXPECT_EQ(app::GameState::Capture(runtime).ToJson(),
              R"({"scene":"Vacio","screen":null,"points":null,"bottle":null,"held":null,)"
              R"("texts":{"Label":"one \"quoted\"\nline","Label#2":"back\\slash\ttab",)"
              R"("Label#3":"third"}})");
}

TEST(GameState, TheGameSceneLineHasEveryKeyInOrder) {
    auto runtime = app::GameSetup::CreateRuntime(testing_support::HeadlessOptions());
    ASSERT_TRUE(runtime);
    for (int i = 0; i < 30; ++i) runtime->Step(app::HeadlessRunner::kFrameSeconds);
    const std::string line = app::GameState::Capture(*runtime).ToJson();
    // The bottle's numbers are matched by shape, not value: an optional sign, digits and at most
    // four decimals. "-1.25" fits, while "1e-05" or "null" would not. regex_match has to cover the
    // whole line, so a missing, extra or reordered key before "texts" fails.
    const std::regex shape(R"(\{"scene":"Juego","screen":"Main","points":0,)"
                           R"("bottle":\{"x":-?[0-9]+(\.[0-9]{1,4})?,"y":-?[0-9]+(\.[0-9]{1,4})?,)"
                           R"("roll":-?[0-9]+(\.[0-9]{1,4})?\},"held":false,"texts":\{.*\}\})");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
    EXPECT_TRUE(Contains(line, R"("TextoBotonOptions":"OPTIONS")")) << line;
    EXPECT_FALSE(Contains(line, "TituloOptions")) << "the options screen is hidden";
    EXPECT_EQ(line.find('\n'), std::string::npos);

    app::GameState state = app::GameState::Capture(*runtime);
    // Value gives plain text without the JSON quotes, and a dot reaches into the texts. A label
    // that is not shown yields no value at all, which the last check tells apart from an empty
    // text.
    EXPECT_EQ(state.Value("screen"), "Main");
    EXPECT_EQ(state.Value("held"), "false");
    EXPECT_EQ(state.Value("texts.TextoBotonOptions"), "OPTIONS");
    EXPECT_FALSE(state.Value("texts.TituloOptions"));
}

TEST(GameState, ScreenNamesFollowTheMenus) {
    EXPECT_STREQ(app::GameState::ScreenName(CanvasMenu::Main), "Main");
    EXPECT_STREQ(app::GameState::ScreenName(CanvasMenu::Mission), "Mission");
    EXPECT_STREQ(app::GameState::ScreenName(CanvasMenu::Scores), "Scores");
    EXPECT_STREQ(app::GameState::ScreenName(CanvasMenu::Options), "Options");
    EXPECT_STREQ(app::GameState::ScreenName(CanvasMenu::Game), "Game");
}

TEST(HeadlessRunner, WithoutAScriptItRunsOneSecondAndPrintsOneStateLine) {
    auto runtime = app::GameSetup::CreateRuntime(testing_support::HeadlessOptions());
    ASSERT_TRUE(runtime);
    std::ostringstream out;
    EXPECT_EQ(app::HeadlessRunner(*runtime, out).Run(nullptr), 0);
    EXPECT_EQ(runtime->time().frameCount(), 60u);
    // The step is a float, and 1.0f / 60.0f is slightly more than a sixtieth. Sixty of them make
    // about 1.00000005, so comparing with 1.0 would fail at double precision.
    EXPECT_DOUBLE_EQ(runtime->time().realTimeSinceStartup(), 60 * double{1.0f / 60.0f});
    const std::string text = out.str();
    // Exactly one newline means one state line, and that the line is ended.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_TRUE(text.starts_with(R"({"scene":"Juego",)")) << text;
}

}  // namespace

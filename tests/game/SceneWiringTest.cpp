// The scenes check their wiring as they are built: a reference left null is named, object and
// field, before the first frame runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/intro/PoliticaPrivacidad.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/SceneWiring.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets a new fixture and with it a runtime of its own, so references set to null in one
// test cannot reach the next.
class SceneWiring : public ::testing::Test {
protected:
    // Returns the runtime's current scene. Another call loads another scene in its place, so use
    // the reference only until the next Load.
    engine::Scene& Load(const char* name) {
        scenes::RegisterGame(runtime);
        runtime.LoadSceneNow(name);
        return *runtime.scene();
    }
    engine::Runtime runtime;
};

TEST_F(SceneWiring, BothScenesAreFullyWired) {
    EXPECT_THAT(scenes::UnwiredReferences(Load(scenes::kIntroSceneName)), IsEmpty());
    EXPECT_THAT(scenes::UnwiredReferences(Load(scenes::kGameSceneName)), IsEmpty());
}

// ElementsAre also checks order. The report does not follow the order of the assignments here:
// candadoBotella[4] is cleared before musicaMuted but listed after it. A null element is named
// with its index, while a list with no elements at all is reported by the field's name alone.
TEST_F(SceneWiring, EveryNullReferenceIsNamedByObjectAndField) {
    engine::Scene& scene = Load(scenes::kGameSceneName);
    auto& bottle = *scene.Find("Botella")->Get<ControlBotella>();
    auto& menus = *scene.Find("Canvas")->Get<CanvasScript>();
    bottle.botella2 = nullptr;
    bottle.prefabSueloEpic = {};
    menus.candadoBotella[4] = nullptr;
    menus.musicaMuted.clear();
    EXPECT_THAT(
        scenes::UnwiredReferences(scene),
        ElementsAre("Botella: ControlBotella.botella2", "Botella: ControlBotella.prefabSueloEpic",
                    "Canvas: CanvasScript.musicaMuted", "Canvas: CanvasScript.candadoBotella[4]"));
}

TEST_F(SceneWiring, TheIntroLoaderNeedsItsBarOnlyInTheIntro) {
    engine::Scene& scene = Load(scenes::kIntroSceneName);
    scene.Find("PoliticaPrivacidad")->Get<PoliticaPrivacidad>()->panelIT = nullptr;
    EXPECT_THAT(scenes::UnwiredReferences(scene),
                ElementsAre("PoliticaPrivacidad: PoliticaPrivacidad.panelIT"));
}

using SceneWiringDeathTest = SceneWiring;

// EXPECT_DEATH runs the load in a child process and matches what it writes to stderr, so this
// test's own process goes on afterwards.
TEST_F(SceneWiringDeathTest, AnUnwiredSceneStopsAsItIsBuiltWithOneErrorListingTheFields) {
    // The fields are cleared between building and checking, so RequireWired meets a complete game
    // scene with exactly two gaps. Both must appear in the one message, which shows that the check
    // does not stop at the first.
    runtime.RegisterScene("Juego sin agua", [](engine::Scene& scene) {
        scenes::BuildGameScene(scene);
        scene.Find("Botella")->Get<ControlBotella>()->botella2 = nullptr;
        scene.Find("Canvas")->Get<CanvasScript>()->cuadroBorrar = nullptr;
        scenes::RequireWired(scene);
    });
    EXPECT_DEATH(runtime.LoadSceneNow("Juego sin agua"),
                 "Scene Juego sin agua is not wired; null references:\n"
                 "  Botella: ControlBotella.botella2\n"
                 "  Canvas: CanvasScript.cuadroBorrar");
}

}  // namespace

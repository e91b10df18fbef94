// The menu canvas of "Juego". Layout rules kept on every screen: nothing above the banner strip
// (canvas height 1660), 60-unit side margins, keys drawn at least 48 dp on a 360 x 640 dp phone
// (kButtonHeight high, kMinKeyWidth wide), the Home button bottom left, no button over the
// bottle's cap and its 48 dp grab square (canvas x 465..615, y 265..415), because a key takes
// every press on it and the bottle could not be grabbed there, and a selection ring (16 units
// around its key) clear of the sheet's edge and of every heading.
#include "scenes/GameUi.h"

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"
#include "game/CanvasScript.h"
#include "game/ControlBotella.h"
#include "game/ControlCentral.h"
#include "game/Misiones.h"
#include "scenes/SoundCatalog.h"
#include "scenes/menus/MenuLayout.h"
#include "scenes/menus/MenuScreens.h"
#include "scenes/ui/GrabCue.h"
#include "scenes/ui/SweepShow.h"
#include "scenes/ui/UiBuilder.h"

namespace scenes {

using engine::Object;
using ui::UiBuilder;

engine::Object& BuildGameUi(engine::Scene& scene, const GameWorld& world) {
    UiBuilder ui(scene);
    Object& canvas = scene.CreateObject("Canvas");
    canvas.SetPosition({engine::kCanvasWidth / 2, engine::kCanvasHeight / 2, 0});
    auto& script = canvas.Add<CanvasScript>();
    engine::AudioSystem& audio = scene.runtime().audio();
    script.clickSFX = &scene.CreateObject("ClickSFX", &canvas)
                           .Add<engine::AudioSource>(audio, "click", kEffectsVolume);
    script.barrerSFX = &scene.CreateObject("BarrerSFX", &canvas)
                            .Add<engine::AudioSource>(audio, "sweep", kEffectsVolume);
    Object& grab = scene.CreateObject("AgarrarSFX", &canvas);
    auto& grabCue = grab.Add<ui::GrabCue>();
    grabCue.bottle = world.controlBotella;
    grabCue.sound = &grab.Add<engine::AudioSource>(audio, "grab", kEffectsVolume);

    // Creation order is drawing order: screens, then the box, the pop-up and the gift on top.
    script.menuMain = &menus::ScreenRoot(ui, "MenuMain", canvas);
    script.menuMissions = &menus::ScreenRoot(ui, "MenuMissions", canvas);
    script.menuScores = &menus::ScreenRoot(ui, "MenuScores", canvas);
    script.menuOptions = &menus::ScreenRoot(ui, "MenuOptions", canvas);
    script.menuGame = &menus::ScreenRoot(ui, "MenuGame", canvas);
    menus::BuildMain(ui, *script.menuMain, script);
    menus::BuildCapHand(ui, scene, script, world);
    menus::BuildMissions(ui, *script.menuMissions, script, *world.misiones);
    menus::BuildScores(ui, *script.menuScores, script);
    menus::BuildOptions(ui, *script.menuOptions, script);
    menus::BuildGame(ui, *script.menuGame, script, *world.controlBotella);
    menus::BuildCleaningBox(ui, canvas, script);
    auto& sweep = canvas.Add<ui::SweepShow>();
    sweep.box = script.cuadroBorrar;
    sweep.sweepSound = script.barrerSFX;
    menus::BuildMissionPopUp(ui, canvas, *world.misiones);
    menus::BuildGift(ui, canvas, script);
    // Only Main shows when the scene wakes (the scores list wakes when its screen is shown).
    for (Object* hidden :
         {script.menuMissions, script.menuScores, script.menuOptions, script.menuGame})
        hidden->SetActive(false);

    script.Botella = world.bottleObject->body();
    script.trailBotella = world.trail;
    script.musica = world.music;
    script.scriptMisiones = world.misiones;
    world.misiones->objetoCanvas = &canvas;
    world.controlBotella->canvasInicial = &canvas;
    world.controlCentral->canvasScript = &script;
    return canvas;
}

}  // namespace scenes

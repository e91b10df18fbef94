// The builders of the menu canvas's screens, one file each, as BuildGameUi calls them: each lays
// its elements out under the screen's root (or the canvas) and wires the controllers' UI fields.
#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

class CanvasScript;
class ControlBotella;
class Misiones;

namespace scenes {
struct GameWorld;
}
namespace scenes::ui {
class UiBuilder;
}

namespace scenes::menus {

// Main: logo, best score, stars, nickname, the menu keys and the start hint.
void BuildMain(ui::UiBuilder& ui, engine::Object& screen, CanvasScript& script);
// The first-time player's hand at the cap: drawn over the Main screen, placed by ManoTapon.
void BuildCapHand(ui::UiBuilder& ui, engine::Scene& scene, CanvasScript& script,
                  const GameWorld& world);
// Missions: the day's three missions and slot D, their ticks and the rewarded-video key.
void BuildMissions(ui::UiBuilder& ui, engine::Object& screen, CanvasScript& script,
                   Misiones& misiones);
// The mission pop-up, over the screens.
void BuildMissionPopUp(ui::UiBuilder& ui, engine::Object& canvas, Misiones& misiones);
// Scores: the world ranking, filled by HighscoresDisplay.
void BuildScores(ui::UiBuilder& ui, engine::Object& screen, CanvasScript& script);
// Options: the star count, the trail and bottle keys with previews and padlocks, the gift key.
void BuildOptions(ui::UiBuilder& ui, engine::Object& screen, CanvasScript& script);
// The gift's show, over everything but the pop-up.
void BuildGift(ui::UiBuilder& ui, engine::Object& canvas, CanvasScript& script);
// Game: the end key with the run's score and the cleaning box's key.
void BuildGame(ui::UiBuilder& ui, engine::Object& screen, CanvasScript& script,
               ControlBotella& bottle);
// The landing-mark cleaning box, over the screens.
void BuildCleaningBox(ui::UiBuilder& ui, engine::Object& canvas, CanvasScript& script);

}  // namespace scenes::menus

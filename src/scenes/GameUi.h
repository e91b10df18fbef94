// The menu canvas of the game scene: the five screens, their labels, buttons and images, laid
// out on the 1080 x 1920 portrait canvas, with every UI reference of the controllers wired. Each
// screen has its builder in scenes/menus/; what they share is in scenes/menus/MenuLayout.h.
#pragma once

namespace engine {
class AudioSource;
class Camera;
class Object;
class Scene;
}  // namespace engine

class ControlBotella;
class ControlCentral;
class Misiones;

namespace scenes {

// What the world part of the scene hands to the canvas.
struct GameWorld {
    ControlCentral* controlCentral = nullptr;
    engine::Object* bottleObject = nullptr;  // carries ControlBotella and the bottle's body
    ControlBotella* controlBotella = nullptr;
    Misiones* misiones = nullptr;
    engine::Object* trail = nullptr;  // carries the TrailRenderer
    engine::AudioSource* music = nullptr;
};

// Builds the object "Canvas" carrying CanvasScript and the screens under it; sets the UI
// references of CanvasScript, Misiones and ControlBotella (puntuacionInGame, canvasInicial).
engine::Object& BuildGameUi(engine::Scene& scene, const GameWorld& world);

}  // namespace scenes

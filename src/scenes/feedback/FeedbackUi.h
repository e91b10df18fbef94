// Builds the presentation over the game's screens: the landing feedback (its object with its
// sounds, and the canvas elements it animates, hidden until a landing shows them), the queue that
// shows the mission pop-up once the landing's feedback has played, and the scores screen's status.
#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

class CanvasScript;
class ControlBotella;
class Misiones;

namespace scenes::feedback {

void BuildLandingFeedback(engine::Scene& scene, engine::Object& canvas, ControlBotella& bottle,
                          Misiones& missions);

// The gift's show over the menu controller's gift elements (built before).
void BuildGiftShow(engine::Scene& scene, engine::Object& canvas, CanvasScript& menus);

// Slides the menu screens in as they are shown.
void BuildScreenTransition(engine::Scene& scene, CanvasScript& menus);

// Adds the status line and the player's highlight to the scores screen's list (built before).
void BuildScoresStatus(engine::Scene& scene);

}  // namespace scenes::feedback

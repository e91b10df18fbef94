// Builds the landing feedback: its object with its sounds, and the canvas elements it animates
// (hidden until a landing shows them), drawn over the screens.
#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

class ControlBotella;
class Misiones;

namespace scenes::feedback {

void BuildLandingFeedback(engine::Scene& scene, engine::Object& canvas, ControlBotella& bottle,
                          Misiones& missions);

}  // namespace scenes::feedback

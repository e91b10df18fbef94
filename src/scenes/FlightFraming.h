// Keeps the flying bottle in view: the main camera's vertical field of view widens smoothly as
// the bottle climbs or swings away from the middle of the view, and eases back once it comes
// down. The camera's position is the bottle controller's business; only the projection is
// changed here. While the finger holds the bottle the view holds still, as the camera does, so
// the finger drags over a map of the world that does not change under it. Lives on its own
// object, made after the bottle so that a grab in a frame sees the projection drawn in the frame
// before.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

class ControlBotella;

namespace engine {
class Camera;
class Object;
class RigidBody;
}  // namespace engine

namespace scenes {

class FlightFraming : public engine::Behaviour {
public:
    engine::Camera* camera = nullptr;      // set in the scene
    engine::Object* bottle = nullptr;      // the bottle object (its axis and roll)
    ControlBotella* controller = nullptr;  // tells whether the finger holds the bottle
    engine::RigidBody* water = nullptr;    // its velocity tells where the bottle is heading
    float restingFovDegrees = 62;          // the view of the bottle on the floor
    float widestFovDegrees = 150;

    void Update() override;

    // The field of view that shows the whole bottle around `centre` (world units), with a
    // margin, from where the camera is now; never narrower than the resting view.
    float FovToShow(engine::Vec3 centre) const;
};

}  // namespace scenes

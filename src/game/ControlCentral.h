// The scene hub: one object named "ControlCentral" holding the three controllers, set in the scene.
#pragma once

#include "engine/Behaviour.h"

class CanvasScript;
class Misiones;
class ControlBotella;

class ControlCentral : public engine::Behaviour {
public:
    CanvasScript* canvasScript = nullptr;
    Misiones* misiones = nullptr;
    ControlBotella* controlBotella = nullptr;
};

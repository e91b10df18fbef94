// The first-time player's cue: a hand pointing down at the bottle's cap, bobbing, on the Main
// screen while the nickname request shows, until the bottle is first grabbed in this run of the
// game (grabbing the cap is the only way to start). Players with a nickname get the start hint
// instead. The hand is a UI element under the Main screen; this behaviour sits on an object of
// its own, so it keeps running while the hand is hidden.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

class ControlBotella;

class ManoTapon : public engine::Behaviour {
public:
    engine::Object* mano = nullptr;            // the hand's UI element (scene)
    engine::Object* tapon = nullptr;           // the cap (scene)
    engine::Object* avisoPonerNick = nullptr;  // the nickname request (scene)
    ControlBotella* controlBotella = nullptr;  // scene
    // The bottle has been grabbed in this run of the game; survives scene reloads.
    static bool yaAgarrada;

    void Update() override;
    // Brings the hand back until the next grab (the "?" key while no nickname is stored).
    void Mostrar();

private:
    // Puts the fingertip just above the cap where the camera draws it.
    void SeguirTapon();
    bool pedida_ = false;
};

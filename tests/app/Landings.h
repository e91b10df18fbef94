// Test helper: a judged landing on the drawn game. The bottle is lifted a little at a roll
// angle, with the flags of what happened "in flight", and falls back to rest; the bottle
// controller then judges it as in play. Returns the frames it took (-1: never judged).
#pragma once

#include "DrawnGame.h"
#include "game/ControlBotella.h"

namespace app::testing {

inline int Land(DrawnGame& game, float rollDegrees, bool flipped, bool upright = false) {
    engine::Object& bottle = game.Find("Botella");
    auto& controller = *bottle.Get<ControlBotella>();
    game.Step(150);  // more than 2 s of game time since the last judgement
    // The neck a unit above where it is when the bottle stands: clear of the table either way up.
    const engine::Vec3 p = bottle.position();
    bottle.SetEulerAngles({0, 0, rollDegrees});
    bottle.SetPosition({p.x, -1.25f, 0});
    controller.rbBotella->SetVelocity({0, 0, 0});
    controller.rbBotella->SetAngularVelocity({0, 0, 0});
    game.Step(2);
    controller.estuvoBocaAbajo = flipped;
    controller.estuvoBocaArriba = upright;
    controller.recienLanzada = true;
    for (int i = 0; i < 600; ++i) {
        if (controller.yaColisiono) return i;
        game.Step(1);
    }
    return -1;
}

}  // namespace app::testing

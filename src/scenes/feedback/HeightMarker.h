// Tells the player, beside a bottle flying high, how far below it the table lies ("↓ 4.7 m"),
// while the table itself is far out of the picture: it rises as the bottle climbs, falls with it,
// and is gone once the bottle is back near the table. It stands level with the bottle on the side
// with more room, never over it, and wholly on the canvas. The scene owns it and its label; it
// sits on its own object.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class UiText;
}  // namespace engine

class ControlBotella;

namespace scenes::feedback {

class HeightMarker : public engine::Behaviour {
public:
    // World units over the table from which the height is shown, and the bottle's size in metres
    // the readout counts in (a half-litre bottle is about 26 cm tall).
    static constexpr float kShownFrom = 8;
    static constexpr float kMetresPerUnit = 0.05f;

    // Set in the scene.
    ControlBotella* bottle = nullptr;
    engine::UiText* label = nullptr;

    void Update() override;

private:
    // The bottle's lowest point over the table's top, world units.
    float HeightOverTable() const;
};

}  // namespace scenes::feedback

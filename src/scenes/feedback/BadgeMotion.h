// How the not-looped badge is drawn: its body keeps the game's own flight (a velocity change up,
// gone after 3 s), while its picture starts above the bottle, rises easing out and fades over
// those 3 s instead of falling with the body. Sits on the pop-up, next to its Sprite.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace scenes::feedback {

class BadgeMotion : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 3.0f;    // game time, the pop-up's own
    static constexpr float kRise = 2.2f;           // world units over its life
    static constexpr float kClearOfBottle = 2.3f;  // above the spot it appears at (the neck)
    // The lowest it starts: above a bottle standing on its cap on the table.
    static constexpr float kLowestStart = 1.1f;

    void Awake() override;
    void Update() override;
    void OnWorldMoved(engine::Vec3 by) override { spawn_ += by; }

private:
    void Pose();

    engine::Vec3 spawn_{};
    engine::Vec2 size_{};
    float age_ = 0;
};

}  // namespace scenes::feedback

// The answer the table gives a thrown bottle at once: wherever the bottle strikes the floor
// after a throw (its first touchdown and each bounce until the landing is judged) a puff of dust
// bursts out sideways from the point of contact, beside the bottle's tap on the floor, and is
// gone in under half a second. It sits on the bottle's own object, which receives the contacts;
// the scene owns it and the canvas elements it shows.
#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class UiImage;
}  // namespace engine

class ControlBotella;

namespace scenes::feedback {

class TouchdownPuff : public engine::Behaviour {
public:
    static constexpr int kPuffs = 6;
    static constexpr float kSeconds = 0.45f;  // real seconds

    // Set in the scene.
    ControlBotella* bottle = nullptr;
    std::array<engine::UiImage*, kPuffs> puffs{};

    void Update() override;
    void OnContactBegin(const engine::Contact& contact) override;

private:
    // The floor under the bottle's lowest corner, whichever way it comes down.
    engine::Vec3 ContactPoint() const;

    float clock_ = 0;  // real seconds while game time runs
    float at_ = -10;   // when the running puff began
    engine::Vec3 contact_{};
};

}  // namespace scenes::feedback

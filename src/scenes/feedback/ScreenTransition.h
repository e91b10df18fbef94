// Screens slide in as the menus switch: a screen shown slides in from the side it comes from
// (the main screen from the left, the others from the right) and settles, easing out, within
// 0.2 s of real time. Only the drawing moves; which screen is shown stays the menu controller's.
// The scene owns it and the screens; it sits on its own object.
#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {
class Object;
}

namespace scenes::feedback {

class ScreenTransition : public engine::Behaviour {
public:
    static constexpr int kScreens = 5;
    static constexpr float kSeconds = 0.2f;
    static constexpr float kSlide = 220;  // canvas units

    // The screen roots, in the menus' order Main, Mission, Scores, Options, Game (scene).
    std::array<engine::Object*, kScreens> screens{};

    void Start() override;
    void Update() override;

private:
    std::array<engine::Vec3, kScreens> home_{};
    std::array<bool, kScreens> shown_{};
    std::array<float, kScreens> since_{};  // real seconds since each was shown
};

}  // namespace scenes::feedback

// A button: clicked when the pointer is pressed and released over it. Its outline highlight marks
// the chosen item of a group (trails, bottles).
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

class UiButton : public Component {
public:
    explicit UiButton(std::function<void()> onClick = {}) : onClick(std::move(onClick)) {}

    std::function<void()> onClick;
    bool interactable = true;
    bool outline = false;  // the highlight
    Color outlineColor{1.0f, 0.78f, 0.1f, 1};
    bool pressed = false;  // held down right now (drawn darker)
};

}  // namespace engine

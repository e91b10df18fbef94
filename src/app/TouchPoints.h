// Where a player would touch a named thing of the running scene, in screen pixels of the
// runtime's device (origin at the top-left): the cap "Tapon" where the main camera shows it, or
// the centre of a shown interface element. The automation player's taps and flicks and the
// browser's test hooks both aim here.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Vec3.h"

namespace engine {
class Runtime;
}

namespace app {

class TouchPoints {
public:
    static constexpr std::string_view kCap = "Tapon";

    // The bottle's cap; nothing without a scene, a cap or a camera, or behind the camera.
    static std::optional<engine::Vec2> Cap(engine::Runtime& runtime);
    // The newest shown element named `name` with a rectangle (the one drawn on top, as the
    // interface's own hit test sees it); nothing when none is shown.
    static std::optional<engine::Vec2> ShownElement(engine::Runtime& runtime,
                                                    std::string_view name);
    // Cap() for "Tapon", ShownElement() for any other name.
    static std::optional<engine::Vec2> Of(engine::Runtime& runtime, std::string_view name);
};

}  // namespace app

// The place of a UI element on the portrait canvas (1080 x 1920 units). The element's object
// position is its centre, relative to its parent's centre, y up; the canvas root sits at the
// canvas centre (540, 960) measured from the bottom-left corner.
#pragma once

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

class UiRect : public Component {
public:
    explicit UiRect(Vec2 size) : size(size) {}
    Vec2 size;

    // Centre in canvas units, origin bottom-left, y up.
    Vec2 CanvasCentre() const;
    // Whether a canvas point (origin bottom-left) lies inside.
    bool Contains(Vec2 canvasPoint) const;
};

}  // namespace engine

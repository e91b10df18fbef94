// A perspective camera looking along +z from its object's position (no rotation is used: the
// game's cameras never turn). Screen points are pixels with the origin at the top-left.
#pragma once

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Camera : public Component {
public:
    float verticalFovDegrees = 40;
    ViewportRect viewport{};  // fractions of the screen, origin bottom-left

    // A ray from the camera through a screen point of a screen of the given size.
    Ray ScreenPointToRay(Vec2 screenPixel, float screenWidth, float screenHeight) const;
    // The screen pixel where a world point is drawn (origin top-left); z of the result is depth.
    Vec3 WorldToScreenPoint(Vec3 world, float screenWidth, float screenHeight) const;
    // Width over height of the view on a screen of the given size.
    float Aspect(float screenWidth, float screenHeight) const;
};

}  // namespace engine

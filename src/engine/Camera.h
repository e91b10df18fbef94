// A perspective camera looking from its object's position along +z, turned up or down by the
// object's rotation about x (degrees; positive looks down, as a nod). The game's cameras only
// ever pitch, so turns about y and z are not used. Screen points are pixels with the origin at
// the top-left.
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
    // Where the viewport's middle looks, above the point straight ahead, in half-heights of
    // the view (0: centred; negative: the view shows more below the level of the eye). An
    // off-centre view of a level camera keeps the play plane's picture evenly scaled.
    float lensShift = 0;

    // A ray from the camera through a screen point of a screen of the given size.
    Ray ScreenPointToRay(Vec2 screenPixel, float screenWidth, float screenHeight) const;
    // The screen pixel where a world point is drawn (origin top-left); z of the result is the
    // depth along the camera's view direction.
    Vec3 WorldToScreenPoint(Vec3 world, float screenWidth, float screenHeight) const;
    // Width over height of the view on a screen of the given size.
    float Aspect(float screenWidth, float screenHeight) const;
    // The pitch in degrees, positive looking down (the object's rotation about x).
    float PitchDegrees() const;
    // The world point `offset` (x across, y up; z unused) away from `origin` on a picture that
    // stands facing the camera: pictures stay upright to the view however it pitches, instead
    // of being squashed as a card seen from below.
    Vec3 FacingPoint(Vec3 origin, Vec3 offset) const;

private:
    // The view's directions for the pitch they were last worked out for (a frame projects
    // thousands of points through one pitch).
    struct Axes {
        Vec3 up{0, 1, 0}, forward{0, 0, 1};
    };
    const Axes& AxesNow() const;
    mutable float axesPitch_ = 0;
    mutable Axes axes_;
};

}  // namespace engine

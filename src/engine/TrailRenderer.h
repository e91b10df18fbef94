// A ribbon that follows its object through the world and fades out behind it. The front end
// keeps the recent positions; the game sets the colour and shows or hides the trail's object.
#pragma once

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

class TrailRenderer : public Component {
public:
    Color baseColor{1, 1, 1, 0.75f};  // the material's base colour
    float lifetime = 0.45f;           // seconds a point of the ribbon lasts (real time)
    float width = 1.2f;               // world units at the head
};

}  // namespace engine

// A picture drawn in the world, facing the camera (upright to the view however the camera
// pitches), centred on its object and turned by the object's rotation about z. Size in world
// units.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

class Sprite : public Component {
public:
    Sprite(std::string picture, Vec2 size, Vec2 offset = {})
        : picture(std::move(picture)), size(size), offset(offset) {}

    std::string picture;
    Vec2 size;
    Vec2 offset;  // centre of the picture in the object's frame
    Color tint;
    bool lying = false;         // lies flat on the floor (drawn foreshortened)
    bool opaque = false;        // the picture has no clear pixels: drawn without blending
    bool fixedInWorld = false;  // stands upright in the world instead (a wall meeting the floor)
};

}  // namespace engine

// Liquid held in an object's vessel, drawn by the front end with its surface level in the world
// whatever the object's roll: the liquid gathers at the lower end of the vessel. The object's
// Sprite is drawn as two layers around it (what lies behind the liquid, what lies in front), so
// each picture the sprite may show names its layers and what it holds.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

class Liquid : public Component {
public:
    // What one picture of the sprite holds, and its two layers.
    struct Look {
        std::string picture;      // the sprite's picture this look belongs to
        std::string under, over;  // drawn behind and in front of the liquid
        Color colour;
        float fraction = 0;  // share of the vessel's area filled, 0..1
    };

    std::vector<Vec2> vessel;  // the inside outline in the object's frame: convex, either winding
    std::vector<Look> looks;

    // The look of a picture, or nullptr when the picture holds nothing drawn this way.
    const Look* LookFor(const std::string& picture) const;
};

// The outline of the liquid inside a convex vessel (object frame) turned by `rollDegrees`
// about z: the part of the vessel below the level line (horizontal in the world) that holds
// `fraction` of its area. The surface is the segment from the first point to the last one.
// Empty when the fraction is 0 or the vessel has no area.
std::vector<Vec2> LiquidOutline(const std::vector<Vec2>& vessel, float rollDegrees, float fraction);

// The share of a vessel's area (object frame, unturned) that lies at or below `height`.
float AreaShareBelow(const std::vector<Vec2>& vessel, float height);

}  // namespace engine

// An image of the UI: a picture by name, a tint and a fill amount (0..1, filled from the left).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

class UiImage : public Component {
public:
    explicit UiImage(std::string picture = "", Color tint = {})
        : picture(std::move(picture)), tint(tint) {}

    std::string picture;  // empty: a plain rectangle of the tint colour
    Color tint;
    float fillAmount = 1;    // horizontal fill from the left edge
    float cornerRadius = 0;  // canvas units, for plain rectangles
};

}  // namespace engine

// A text label of the UI.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

class UiText : public Component {
public:
    enum class Align { Left, Center, Right };
    explicit UiText(std::string text = "", float fontSize = 48)
        : text(std::move(text)), fontSize(fontSize) {}

    std::string text;  // UTF-8; "\n" breaks lines
    float fontSize;    // canvas units
    Color color{0.13f, 0.15f, 0.22f, 1};
    Align align = Align::Center;
    bool bold = false;
    // A line too wide for the rectangle breaks at its spaces instead of being drawn smaller.
    bool wrap = false;
    // A rim of this colour around every glyph, `outlineWidth` canvas units wide (none while
    // transparent): it keeps a light text legible over a light, busy backdrop.
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
};

}  // namespace engine

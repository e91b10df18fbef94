// A text label of the UI.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

class UiText : public Component {
public:
    enum class Align { Left, Center, Right };
    explicit UiText(std::string text = "", float fontSize = 48) : text(std::move(text)), fontSize(fontSize) {}

    std::string text;        // UTF-8; "\n" breaks lines
    float fontSize;          // canvas units
    Color color{0.13f, 0.15f, 0.22f, 1};
    Align align = Align::Center;
    bool bold = false;
};

}  // namespace engine

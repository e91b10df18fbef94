// The front end's own pictures for names the art library does not draw: the "Not looped!"
// badge of the pop-up that flies up after a landing without a flip.
#pragma once

#include <string>

#include "engine/Image.h"

namespace app {

class TextCache;

class BadgePainter {
public:
    // 500 x 160: a bright orange pill with a white rim and `says` in white. Without a font
    // the pill is drawn without words.
    static engine::Image NotLooped(TextCache& texts, const std::string& says);
};

}  // namespace app

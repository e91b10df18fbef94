// Writes the game's screen as a PNG file (SDL2_image), for --screenshot and the tests.
#pragma once

#include <string>

#include "engine/Image.h"

namespace app {

class Screenshot {
public:
    // Saves the picture; false (and a log line naming the file) on failure.
    static bool SavePng(const engine::Image& image, const std::string& path);
    // Reads a PNG back (tests); empty on failure.
    static engine::Image LoadPng(const std::string& path);
};

}  // namespace app

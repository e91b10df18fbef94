// What the platform tells the game about the device: the language of the UI by its English
// name, the screen's size and density, and how to open a web address (SDL's own call, never a
// shell). Flags given on the command line win over what SDL reports.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <string_view>

#include "app/AppOptions.h"

namespace engine {
class Device;
}

namespace app {

class DeviceProbe {
public:
    // The English name of an ISO 639-1 language code ("es" -> "Spanish"); "Unknown" for codes
    // the game does not know. A region after '_' or '-' is ignored; letter case is not.
    static std::string LanguageName(std::string_view code);
    // The first preferred language of the system by its English name ("Unknown" if none).
    static std::string SystemLanguage();
    // The density of the window's display in dots per inch; 0 when SDL reports none.
    static float DisplayDpi(SDL_Window* window);
    // Fills in the device: language, density, the web-address opener. The screen size is the
    // front end's game screen and is set wherever that changes.
    static void Fill(engine::Device& device, const AppOptions& options, SDL_Window* window);
};

}  // namespace app

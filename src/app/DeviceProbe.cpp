/*
 * Combines the command line's values with SDL's answers into the engine's device. Fill uses a
 * language or density given in the options and asks SDL only for what was left out. A query that
 * SDL cannot answer ends as "Unknown" or 0, so the caller has no error to handle.
 */
#include "app/DeviceProbe.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Device.h"
#include "engine/Log.h"

namespace app {

std::string DeviceProbe::LanguageName(std::string_view code) {
    std::string lang;
    for (char c : code) {
        // "pt_BR.UTF-8" stops at '_' and leaves "pt"; a three-letter code such as "spa" matches no
        // entry below.
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"es", "Spanish"}, {"fr", "French"},  {"it", "Italian"}, {"pt", "Portuguese"},
        {"de", "German"},  {"en", "English"}, {"ca", "Catalan"},
    };
    for (const auto& [iso, name] : kNames)
        if (lang == iso) return name;
    return "Unknown";
}

std::string DeviceProbe::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "Unknown";
    std::string name =
        locales[0].language ? LanguageName(locales[0].language) : std::string("Unknown");
    // One SDL_free releases the array together with its strings, so the name has to be copied out
    // before this.
    SDL_free(locales);
    return name;
}

float DeviceProbe::DisplayDpi(SDL_Window* window) {
    // SDL gives a negative index on failure; std::max below turns that into display 0.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(std::max(display, 0), &ddpi, nullptr, nullptr) != 0) return 0;
    return ddpi > 0 ? ddpi : 0;
}

void DeviceProbe::Fill(engine::Device& device, const AppOptions& options, SDL_Window* window) {
    device.language = options.language.empty() ? SystemLanguage() : options.language;
    device.dpi = options.dpi > 0 ? options.dpi : DisplayDpi(window);
    // Captures nothing, so the device may keep it longer than the window or the options live.
    device.openUrl = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            engine::Log::Error("Could not open " + url + ": " + SDL_GetError());
    };
}

}  // namespace app

// Device services: the local date, the UI language, the screen, the screen-sleep switch,
// opening a web address. The front end fills in the real values; headless runs take flags.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct LocalDate {
    int year = 2026, month = 1, day = 1;
};

class Device {
public:
    LocalDate today;                 // the device's local calendar date
    std::string language = "English";  // by its English name ("Spanish", "Unknown", ...)
    int screenWidth = 1080;          // pixels
    int screenHeight = 1920;
    float dpi = 0;                   // 0 when the platform reports none
    bool keepScreenOn = false;

    // Hands a web address to the platform (browser or store app). Never runs a shell.
    std::function<void(const std::string&)> openUrl;
    void OpenUrl(const std::string& url);
    std::string lastOpenedUrl;
};

}  // namespace engine

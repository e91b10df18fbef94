// Device services: the local date, the UI language, the screen, the screen-sleep switch,
// opening a web address. The front end fills in the real values; headless runs take flags.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct LocalDate {
    int year = 2026, month = 1, day = 1;
    bool operator==(const LocalDate&) const = default;
};

class Device {
public:
    // Reads the local calendar date; called whenever the game asks for today.
    using DateClock = std::function<LocalDate()>;

    // Today's local date, read from the device's clock now: a game left running over midnight
    // sees the new day at the next read.
    LocalDate Today() const;
    // Replaces the clock (a test's settable clock); an empty one restores the system's.
    void SetClock(DateClock clock);
    // The clock stands still at `date` (--date, repeatable runs).
    void FixDate(LocalDate date);
    // The system's local calendar date now (the local time zone).
    static LocalDate SystemToday();

    std::string language = "English";  // by its English name ("Spanish", "Unknown", ...)
    int screenWidth = 1080;            // pixels
    int screenHeight = 1920;
    float dpi = 0;  // 0 when the platform reports none
    bool keepScreenOn = false;

    // Hands a web address to the platform (browser or store app). Never runs a shell.
    std::function<void(const std::string&)> openUrl;
    void OpenUrl(const std::string& url);
    std::string lastOpenedUrl;

private:
    DateClock clock_;  // empty: the system's clock
};

}  // namespace engine

/*
 * Turns the page's argument list into the game's options, one pair of flag and value at a time.
 * FromArguments takes two entries at each step and hands seeds and dates to small parsers that
 * insist on matching the whole text; the other values are assigned as they stand. A pair that is
 * unknown or does not parse gives one log line, and the walk goes on with the next.
 */
#include "web/PageOptions.h"

#include <charconv>
#include <cstdio>

#include "engine/Log.h"

namespace web {
namespace {

constexpr const char* kSettingsFile = "/upend.conf";  // packed into the game's data

bool ReadDate(const std::string& text, engine::LocalDate& date) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The %c matches only when something follows the day, so exactly 3 conversions mean nothing
    // was left over: "2026-03-01" gives 3, "2026-03-01x" gives 4 and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    if (m < 1 || m > 12 || d < 1 || d > 31) return false;
    date = {y, m, d};
    return true;
}

bool ReadSeed(const std::string& text, uint64_t& seed) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

PageOptions PageOptions::FromArguments(const std::vector<std::string>& arguments) {
    PageOptions options;
    options.app.settingsFile = kSettingsFile;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const std::string value = hasValue ? arguments[i + 1] : std::string();
        bool ok = hasValue;
        if (!hasValue) {
            ok = false;
        } else if (flag == "--scene") {
            options.app.startScene = value;
        } else if (flag == "--language") {
            options.app.language = value;
        } else if (flag == "--ads") {
            options.app.adsFill = value;
        } else if (flag == "--leaderboard") {
            options.app.leaderboardHost = value;
        } else if (flag == "--seed") {
            ok = ReadSeed(value, options.app.seed);
        } else if (flag == "--date") {
            // Parsed into a local first, so a date that fails leaves options.app.date as it was.
            engine::LocalDate date;
            ok = ReadDate(value, date);
            if (ok) options.app.date = date;
        } else {
            ok = false;
        }
        if (!ok) {
            engine::Log::Error("Page: left out the unknown or incomplete option " + flag +
                               (hasValue ? " " + value : std::string()));
        }
        ++i;  // the page passes every option with a value
    }
    return options;
}

}  // namespace web

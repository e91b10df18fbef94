// The options both builds take, read by one parser: the desktop's command line and the page in
// the browser call them by the same names and accept exactly the same values, with the same
// error line for one that cannot be used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "engine/Device.h"

namespace app {

class OptionValues {
public:
    // The shared options: the desktop's flags, and the page's address keys without the "--".
    static constexpr const char* kDate = "--date";    // YYYY-MM-DD, a real calendar date
    static constexpr const char* kSeed = "--seed";    // a whole number, 0 to 2^64 - 1
    static constexpr const char* kLang = "--lang";    // a language's English name ("Spanish")
    static constexpr const char* kScene = "--scene";  // a scene's name ("Juego")
    static constexpr const char* kAds = "--ads";      // always, never or a fill rate 0..1

    // "2026-03-01" -> that date; nothing unless it is exactly YYYY-MM-DD and a real date.
    static std::optional<engine::LocalDate> ParseDate(std::string_view text);
    // "42" -> 42; nothing for a sign, a blank, letters or a number past 64 bits.
    static std::optional<uint64_t> ParseSeed(std::string_view text);
    // "ChineseSimplified" -> itself; nothing unless 1 to 32 ASCII letters.
    static std::optional<std::string> ParseLanguage(std::string_view text);

    // True for one of the shared options above.
    static bool IsShared(std::string_view flag);
    // Reads the shared option `flag` with `value` into `options`; the error line when the value
    // cannot be used (the options are then left as they were).
    static std::optional<std::string> Apply(std::string_view flag, std::string_view value,
                                            AppOptions& options);
};

}  // namespace app

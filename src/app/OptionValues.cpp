/*
 * Checks the text given with a flag and stores it in AppOptions. Apply chooses the check by the
 * flag's name and writes the option only once its text has passed, so a refused value leaves the
 * options as they were. It returns the message to show, or nullopt on success. Dates and seeds
 * share WholeNumber, which takes digits alone and must use up the whole text.
 */
#include "app/OptionValues.h"

#include <charconv>
#include <chrono>
#include <cstdlib>

namespace app {
namespace {

constexpr size_t kMaxLanguageLetters = 32;

bool Digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

template <typename Number>
bool WholeNumber(std::string_view text, Number& value) {
    if (!Digits(text)) return false;  // from_chars would take a '-'
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for its type is reported through ec, so 18446744073709551616 is refused
    // for a 64-bit seed instead of wrapping round.
    return ec == std::errc() && end == text.data() + text.size();
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A fill rate as the simulated ad network reads it: a number from 0 to 1.
bool IsFillRate(std::string_view text) {
    if (text.empty() || text.size() > 16) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double rate = std::strtod(copy.c_str(), &end);
    // The end check refuses trailing text such as "0.5x", and "nan" fails because both comparisons
    // with it are false.
    return end == copy.c_str() + copy.size() && rate >= 0 && rate <= 1;
}

std::string Quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

}  // namespace

std::optional<engine::LocalDate> OptionValues::ParseDate(std::string_view text) {
    // The fixed length and dash positions put the fields at 0, 5 and 8, so month and day need
    // their leading zero.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int year = 0, month = 0, day = 0;
    if (!WholeNumber(text.substr(0, 4), year) || !WholeNumber(text.substr(5, 2), month) ||
        !WholeNumber(text.substr(8, 2), day))
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(year),
                                          std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    // Digits alone do not make a date: this refuses month 13, or 29 February outside a leap year.
    if (!ymd.ok()) return std::nullopt;
    return engine::LocalDate{year, month, day};
}

std::optional<uint64_t> OptionValues::ParseSeed(std::string_view text) {
    uint64_t seed = 0;
    if (!WholeNumber(text, seed)) return std::nullopt;
    return seed;
}

std::optional<std::string> OptionValues::ParseLanguage(std::string_view text) {
    if (text.empty() || text.size() > kMaxLanguageLetters) return std::nullopt;
    // Accented letters, spaces and hyphens are refused too, so "pt-BR" does not pass.
    for (char c : text)
        if (!IsAsciiLetter(c)) return std::nullopt;
    return std::string(text);
}

bool OptionValues::IsShared(std::string_view flag) {
    // These are the flags Apply has branches for; a new one has to be added in both places.
    for (const char* shared : {kDate, kSeed, kLang, kScene, kAds})
        if (flag == shared) return true;
    return false;
}

std::optional<std::string> OptionValues::Apply(std::string_view flag, std::string_view value,
                                               AppOptions& options) {
    if (flag == kDate) {
        std::optional<engine::LocalDate> date = ParseDate(value);
        if (!date) return "--date: expected a calendar date as YYYY-MM-DD, got " + Quoted(value);
        options.date = date;
    } else if (flag == kSeed) {
        std::optional<uint64_t> seed = ParseSeed(value);
        if (!seed) return "--seed: expected a whole number 0 or more, got " + Quoted(value);
        options.seed = *seed;
    } else if (flag == kLang) {
        std::optional<std::string> language = ParseLanguage(value);
        if (!language)
            return "--lang: expected a language's English name in letters (for instance "
                   "Spanish), got " +
                   Quoted(value);
        options.language = *language;
    } else if (flag == kScene) {
        if (value.empty())
            return std::string("--scene: expected a scene's name (for instance Juego)");
        options.startScene = std::string(value);
    } else if (flag == kAds) {
        // The two words must match exactly, in lower case. The text itself is stored, not the
        // parsed rate.
        if (value != "always" && value != "never" && !IsFillRate(value))
            return "--ads: expected always, never or a fill rate from 0 to 1, got " + Quoted(value);
        options.adsFill = std::string(value);
    } else {
        return "unknown option " + std::string(flag);
    }
    return std::nullopt;
}

}  // namespace app

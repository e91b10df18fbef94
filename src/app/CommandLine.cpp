/*
 * Turns the program's arguments into AppOptions, or into an exit code when the game should not
 * run. CLI11 writes some flags straight into the options and leaves others as text, which is read
 * after its parse has succeeded: the --set entries first, then the flags handled by OptionValues,
 * then the checks across flags. The first problem found is logged and ends the run with
 * kUsageError, so the caller never receives half-filled options.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>

#include "app/OptionValues.h"
#include "engine/Log.h"

namespace app {
namespace {

constexpr int kMaxScreenSide = 16384;

// Accepts digits only: a sign is refused up front, since from_chars would take a minus. Trailing
// text such as "12px" fails the end check and a number too big for int fails through ec. `value`
// may have been written even when this returns false.
bool WholeNumber(std::string_view text, int& value) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Which of the checked flags the command line named.
struct Given {
    // Kept apart from the values because a flag can be given with a value that looks unset:
    // --screenshot-frames 0 without --screenshot is still an error.
    bool size = false, dpi = false, screenshotFrames = false;
};

// The options the page in the browser takes too, read by their shared parser, in the order of
// the names; the first error line, if any.
struct SharedFlag {
    const char* name;
    const CLI::Option* option;
    // A reference to the caller's string, so the list must be built after the parse has filled it
    // and used while it lives.
    const std::string& value;
};

std::optional<std::string> ApplyShared(std::initializer_list<SharedFlag> flags,
                                       AppOptions& options) {
    for (const SharedFlag& flag : flags) {
        // A flag that was not named leaves its option at the default instead of being parsed as
        // empty text.
        if (flag.option->count() == 0) continue;
        if (auto problem = OptionValues::Apply(flag.name, flag.value, options)) return problem;
    }
    return std::nullopt;
}

// Checks what CLI11 cannot: formats, ranges and flags that do not go together.
std::optional<std::string> Check(const AppOptions& options, const std::string& size,
                                 const Given& given) {
    // Parsed only to validate; the numbers are dropped, and Parse() reads the same text again once
    // every check has passed.
    int w = 0, h = 0;
    if (given.size && !CommandLine::ParseSize(size, w, h))
        return fmt::format(
            "--size: expected WIDTHxHEIGHT in pixels, each 1 to {} (for instance 540x960), "
            "got '{}'",
            kMaxScreenSide, size);
    // Infinity would pass a plain comparison with 0, hence the isfinite test.
    if (given.dpi && !(std::isfinite(options.dpi) && options.dpi > 0))
        return fmt::format("--dpi: expected a positive number of dots per inch, got {}",
                           options.dpi);
    if (given.screenshotFrames && options.screenshotFrames < 0)
        return std::string("--screenshot-frames: expected a number of frames, 0 or more");
    if (given.screenshotFrames && options.screenshot.empty())
        return std::string("--screenshot-frames needs --screenshot FILE");
    if (options.headless && !options.screenshot.empty())
        return std::string(
            "--screenshot needs the window: screenshots are drawn by the SDL front end, which "
            "--headless leaves out. Run without --headless; with no display, set "
            "SDL_VIDEODRIVER=offscreen");
    return std::nullopt;
}

}  // namespace

bool CommandLine::ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first lowercase x. In "540x960x2" the second part is "960x2", which
    // WholeNumber refuses.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!WholeNumber(text.substr(0, x), w) || !WholeNumber(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
    // Written only after both sides pass, so a failed call leaves the caller's width and height as
    // they were.
    width = w;
    height = h;
    return true;
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    AppOptions options;
    // Raw text that CLI11 fills during cli.parse(), so these must outlive that call. An error
    // message can then quote what was typed.
    std::string date, size, language, seed, scene, ads;
    CLI::App cli{"Upend, the bottle-flip game. Automation and flags: docs/automation.md", "upend"};
    cli.add_flag("--headless", options.headless, "Run with no window and no sound");
    cli.add_option("--script", options.script, "Play this automation script")
        ->check(CLI::ExistingFile);
    cli.add_option("--store", options.store,
                   "Progress store file (default: $XDG_DATA_HOME/upend/progress.db)");
    auto* dateOption = cli.add_option(OptionValues::kDate, date,
                                      "The device's local date, YYYY-MM-DD (default: today)");
    auto* langOption = cli.add_option(OptionValues::kLang, language,
                                      "The device language's English name (for instance Spanish)");
    auto* sizeOption =
        cli.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT (default: 540x960)");
    auto* dpiOption = cli.add_option("--dpi", options.dpi, "Screen density, dots per inch");
    auto* seedOption = cli.add_option(OptionValues::kSeed, seed,
                                      "Seed of the game's random numbers, 0 or more (default: 1)");
    cli.add_option("--settings", options.settingsFile, "Build settings file of key = value lines")
        ->check(CLI::ExistingFile);
    cli.add_option("--leaderboard", options.leaderboardHost,
                   "Leaderboard address (sets the setting leaderboard.host)");
    cli.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the window after the script (needs the window)");
    auto* framesOption =
        cli.add_option("--screenshot-frames", options.screenshotFrames,
                       "Frames to run before the screenshot when there is no script");
    cli.add_flag("--check-redraws", options.checkRedraws,
                 "Draw every frame and fail when a frame left undrawn would have looked different");
    cli.add_option("--font", options.font, "TrueType font for the UI (default: DejaVu Sans)")
        ->check(CLI::ExistingFile);
    auto* sceneOption =
        cli.add_option(OptionValues::kScene, scene, "Start scene (default: the intro scene Intro)");
    auto* adsOption = cli.add_option(
        OptionValues::kAds, ads,
        "Simulated ad fill: always, never or a rate 0..1 (sets the setting ads.fill)");
    std::vector<std::string> overrides;
    cli.add_option("--set", overrides, "Override one build setting, KEY=VALUE (repeatable)");
    // The ExistingFile checks run inside this call too, so a missing script, settings or font file
    // ends up in the ParseError branch. Success derives from ParseError and has to be caught
    // first, or --help would be reported as a usage error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help
        cli.exit(e);
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        engine::Log::Error(fmt::format("{} (see upend --help)", e.what()));
        return {std::nullopt, kUsageError};
    }
    for (const std::string& entry : overrides) {
        // Only the first '=' separates: "a=b=c" sets a to "b=c", and "a=" sets an empty value. An
        // entry with no '=' or with nothing before it is refused.
        const size_t eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) {
            engine::Log::Error(fmt::format("--set: expected KEY=VALUE, got '{}'", entry));
            return {std::nullopt, kUsageError};
        }
        options.settingOverrides.emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
    }
    // The counts mean something only after cli.parse() has run.
    const Given given{sizeOption->count() > 0, dpiOption->count() > 0, framesOption->count() > 0};
    std::optional<std::string> problem = ApplyShared({{OptionValues::kDate, dateOption, date},
                                                      {OptionValues::kLang, langOption, language},
                                                      {OptionValues::kSeed, seedOption, seed},
                                                      {OptionValues::kScene, sceneOption, scene},
                                                      {OptionValues::kAds, adsOption, ads}},
                                                     options);
    // Skipped when a shared flag has already failed, so one run logs a single problem.
    if (!problem) problem = Check(options, size, given);
    if (problem) {
        engine::Log::Error(*problem);
        return {std::nullopt, kUsageError};
    }
    // The result can be ignored because Check() has accepted this same text. Without --size, the
    // width and height keep the defaults of AppOptions.
    if (given.size) ParseSize(size, options.width, options.height);
    return {std::move(options), 0};
}

}  // namespace app

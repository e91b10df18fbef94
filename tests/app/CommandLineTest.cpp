// The command line of upend: flags into options, and a clear error for what cannot be used.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/engine/LogCapture.h"

namespace {

using app::CommandLine;

// Hands word lists to the parser in the form main would receive them, program name first, and
// checks the result. Three outcomes are told apart: options filled in, no options with exit code 0
// for help, and no options with the usage error code plus one logged line. The refusals are a
// table run through a single loop, so a new bad input needs only a new row.
CommandLine::Result ParseArgs(std::initializer_list<std::string> args) {
    std::vector<std::string> words{"upend"};
    words.insert(words.end(), args);
    std::vector<const char*> argv;
    // The pointers are taken once the vector is complete, because growing it later could move the
    // strings. The loop variable must stay a reference: a copy would die each round and leave its
    // pointer dangling.
    for (const auto& w : words) argv.push_back(w.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// An absolute or build-set prefix is joined on at compile time; the file has to exist, as a
// missing script is refused.
const std::string kScript = UPEND_SOURCE_DIR "/tests/scripts/flick.txt";

TEST(CommandLine, WithoutFlagsTheGameOpensAWindowWithTheDefaults) {
    auto result = ParseArgs({});
    ASSERT_TRUE(result.options);
    const app::AppOptions& o = *result.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_FALSE(o.date);
    EXPECT_TRUE(o.language.empty());
    EXPECT_TRUE(o.store.empty());
    EXPECT_TRUE(o.startScene.empty());
}

TEST(CommandLine, EveryFlagReachesTheOptions) {
    // The values sit on edges: 2024 is a leap year, so February 29 is valid, while the table below
    // refuses it for 2025. The seed is 2^64 - 1, which a signed or narrower type could not hold.
    auto result = ParseArgs({"--headless", "--script", kScript, "--store", "/tmp/p.db", "--date",
                             "2024-02-29", "--lang", "Spanish", "--size", "720x1280", "--dpi",
                             "401.5", "--seed", "18446744073709551615", "--leaderboard",
                             "http://127.0.0.1:8080", "--scene", "Juego"});
    ASSERT_TRUE(result.options);
    const app::AppOptions& o = *result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, kScript);
    EXPECT_EQ(o.store, "/tmp/p.db");
    // Stops the test here when no date was set, before the optional is dereferenced.
    ASSERT_TRUE(o.date);
    EXPECT_EQ(o.date->year, 2024);
    EXPECT_EQ(o.date->month, 2);
    EXPECT_EQ(o.date->day, 29);
    EXPECT_EQ(o.language, "Spanish");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_FLOAT_EQ(o.dpi, 401.5f);
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.leaderboardHost, "http://127.0.0.1:8080");
    EXPECT_EQ(o.startScene, "Juego");

    // Parsed apart from the flags above because a screenshot is refused together with --headless.
    auto windowed = ParseArgs({"--screenshot", "/tmp/s.png", "--screenshot-frames", "30"});
    ASSERT_TRUE(windowed.options);
    EXPECT_EQ(windowed.options->screenshot, "/tmp/s.png");
    EXPECT_EQ(windowed.options->screenshotFrames, 30);
}

TEST(CommandLine, HelpPrintsTheUsageAndRunsNothing) {
    testing::internal::CaptureStdout();
    auto result = ParseArgs({"--help"});
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(help.find("--headless"), std::string::npos);
    EXPECT_NE(help.find("--script"), std::string::npos);
}

TEST(CommandLine, AFlagThatCannotBeUsedIsAClearErrorAndNoRun) {
    struct Case {
        // The list does not own its words. They live as long as the table because each row is
        // written in braces inside its initialiser.
        std::initializer_list<std::string> args;
        const char* error;  // the start of the logged line
    };
    const Case cases[] = {
        {{"--date", "2026-02-30"},
         "--date: expected a calendar date as YYYY-MM-DD, got '2026-02-30'"},
        {{"--date", "2025-02-29"}, "--date: expected a calendar date"},
        {{"--date", "2026-3-1"}, "--date: expected a calendar date"},
        {{"--date", "2026-13-01"}, "--date: expected a calendar date"},
        {{"--date", "+026-01-01"}, "--date: expected a calendar date"},
        {{"--date", ""}, "--date: expected a calendar date"},
        {{"--size", "540"}, "--size: expected WIDTHxHEIGHT in pixels"},
        {{"--size", "0x960"}, "--size: expected WIDTHxHEIGHT in pixels"},
        {{"--size", "540x-960"}, "--size: expected WIDTHxHEIGHT in pixels"},
        {{"--size", "540x960x2"}, "--size: expected WIDTHxHEIGHT in pixels"},
        {{"--size", "99999x960"}, "--size: expected WIDTHxHEIGHT in pixels"},
        {{"--dpi", "0"}, "--dpi: expected a positive number of dots per inch"},
        {{"--dpi", "-3"}, "--dpi: expected a positive number of dots per inch"},
        {{"--seed", "-1"}, "--seed: expected a whole number 0 or more, got '-1'"},
        {{"--seed", "12abc"}, "--seed: expected a whole number 0 or more"},
        {{"--lang", ""}, "--lang: expected a language's English name"},
        {{"--headless", "--screenshot", "/tmp/s.png"}, "--screenshot needs the window"},
        {{"--screenshot-frames", "5"}, "--screenshot-frames needs --screenshot FILE"},
        {{"--screenshot", "s.png", "--screenshot-frames", "-2"}, "--screenshot-frames: expected"},
        {{"--script", "/no/such/script.txt"}, "--script: File does not exist"},
        {{"--settings", "/no/such/settings"}, "--settings: File does not exist"},
        {{"--bogus"}, "The following argument was not expected: --bogus"},
        {{"--size"}, "--size: 1 required TEXT missing"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row keeps the errors of earlier rows out of the count of one.
        engine::testing::LogCapture log;
        auto result = ParseArgs(c.args);
        // Labels failures with the row's first word, so a row must have at least one.
        const std::string what = *c.args.begin();
        EXPECT_FALSE(result.options) << what;
        EXPECT_EQ(result.exitCode, CommandLine::kUsageError) << what;
        // Guards the index below; a failure here ends the whole test, leaving later rows
        // unchecked.
        ASSERT_EQ(log.errors().size(), 1u) << what;
        // Searching backwards from position 0 can match only at the start, so 0 means the line
        // begins with the expected text.
        EXPECT_EQ(log.errors()[0].rfind(c.error, 0), 0u) << log.errors()[0];
    }
}

}  // namespace

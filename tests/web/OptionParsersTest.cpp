// The options both builds take, read the same way: the desktop's command line and the browser
// page's options (both built natively here) accept and refuse the same values under the same
// names; and the page a player is given takes nothing from a link but the language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/OptionValues.h"
#include "tests/engine/LogCapture.h"
#include "web/PageOptions.h"

namespace {

using app::AppOptions;

struct Parsed {
    bool ok = false;
    AppOptions options;
    std::string error;  // the one error line, if any
};

Parsed Desktop(const std::string& flag, const std::string& value) {
    engine::testing::LogCapture log;
    std::vector<const char*> argv = {"upend", flag.c_str(), value.c_str()};
    app::CommandLine::Result result = app::CommandLine::Parse(3, argv.data());
    Parsed parsed;
    parsed.ok = result.options.has_value();
    if (parsed.ok) parsed.options = *result.options;
    if (!log.errors().empty()) parsed.error = log.errors()[0];
    return parsed;
}

Parsed TestPage(const std::string& flag, const std::string& value) {
    engine::testing::LogCapture log;
    web::PageOptions page = web::PageOptions::FromArguments({flag, value}, true);
    Parsed parsed;
    parsed.ok = page.refusal.empty();
    parsed.options = page.app;
    parsed.error = page.refusal;
    return parsed;
}

TEST(OptionParsers, BothBuildsTakeAndRefuseTheSameValuesWithTheSameError) {
    const std::string tooLong(33, 'a');
    struct Case {
        const char* flag;
        const char* value;
        bool good;
    };
    const Case cases[] = {
        {"--date", "2026-03-01", true},
        {"--date", "2024-02-29", true},   // a leap day
        {"--date", "2026-02-31", false},  // no such day
        {"--date", "2025-02-29", false},  // not a leap year
        {"--date", "2026-2-3", false},    // the digits are fixed
        {"--date", "2026-13-01", false},
        {"--date", "2026-00-10", false},
        {"--date", "+026-01-01", false},
        {"--date", "2026-01-01x", false},
        {"--date", "", false},
        {"--seed", "0", true},
        {"--seed", "18446744073709551615", true},
        {"--seed", "18446744073709551616", false},  // past 64 bits
        {"--seed", "-1", false},
        {"--seed", "+3", false},
        {"--seed", "3 ", false},
        {"--seed", "12abc", false},
        {"--lang", "Spanish", true},
        {"--lang", "ChineseSimplified", true},
        {"--lang", "", false},
        {"--lang", "<b>Spanish</b>", false},
        {"--lang", "Espa\xc3\xb1ol", false},
        {"--lang", tooLong.c_str(), false},
        {"--scene", "Juego", true},
        {"--scene", "", false},
        {"--ads", "never", true},
        {"--ads", "0.25", true},
        {"--ads", "2", false},
        {"--ads", "sometimes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " '" + c.value + "'");
        const Parsed desktop = Desktop(c.flag, c.value);
        const Parsed page = TestPage(c.flag, c.value);
        EXPECT_EQ(desktop.ok, c.good) << desktop.error;
        EXPECT_EQ(page.ok, c.good) << page.error;
        EXPECT_EQ(desktop.error, page.error) << "one parser, one error line";
        if (!c.good) {
            EXPECT_EQ(desktop.error.rfind(c.flag, 0), 0u) << desktop.error;
        }
        EXPECT_EQ(desktop.options.date, page.options.date);
        EXPECT_EQ(desktop.options.seed, page.options.seed);
        EXPECT_EQ(desktop.options.language, page.options.language);
        EXPECT_EQ(desktop.options.startScene, page.options.startScene);
        EXPECT_EQ(desktop.options.adsFill, page.options.adsFill);
    }
    // What a good value becomes, once for each option.
    const Parsed date = TestPage("--date", "2024-02-29");
    ASSERT_TRUE(date.options.date);
    EXPECT_EQ(date.options.date->year, 2024);
    EXPECT_EQ(date.options.date->month, 2);
    EXPECT_EQ(date.options.date->day, 29);
    EXPECT_EQ(TestPage("--seed", "18446744073709551615").options.seed, 18446744073709551615u);
    EXPECT_EQ(TestPage("--lang", "Spanish").options.language, "Spanish");
}

// What a crafted link could ask of the page a player is given: nothing but the language is
// taken, each left-out option is logged, and the game starts (a stale bookmark never stops it).
TEST(OptionParsers, ThePlayersPageTakesOnlyTheLanguageFromALink) {
    engine::testing::LogCapture log;
    const web::PageOptions page = web::PageOptions::FromArguments(
        {"--leaderboard", "http://other.host/", "--scene", "Juego", "--date", "2026-03-01",
         "--seed", "7", "--ads", "never", "--settings", "/etc/passwd", "--store", "/tmp/x",
         "--lang", "Spanish"},
        false);
    EXPECT_TRUE(page.refusal.empty()) << "the player's game always starts";
    EXPECT_EQ(page.app.language, "Spanish");
    EXPECT_TRUE(page.app.leaderboardHost.empty()) << "the leaderboard is the build's";
    EXPECT_TRUE(page.app.startScene.empty()) << "the game starts at its intro, consent first";
    EXPECT_FALSE(page.app.date) << "the day is the device's";
    EXPECT_EQ(page.app.seed, AppOptions{}.seed);
    EXPECT_TRUE(page.app.adsFill.empty());
    EXPECT_TRUE(page.app.store.empty());
    EXPECT_EQ(page.app.settingsFile, "/upend.conf") << "the build's own settings";
    ASSERT_EQ(log.errors().size(), 7u);
    for (const char* key : {"leaderboard", "scene", "date", "seed", "ads", "settings", "store"}) {
        bool named = false;
        for (const std::string& line : log.errors())
            named = named || line.find("\"" + std::string(key) + "\" is not taken from a link") !=
                                 std::string::npos;
        EXPECT_TRUE(named) << key;
    }

    // A bad language is left out too, with a bounded line however long the value.
    engine::testing::LogCapture badLog;
    const web::PageOptions bad =
        web::PageOptions::FromArguments({"--lang", std::string(100000, 'x') + "!"}, false);
    EXPECT_TRUE(bad.refusal.empty());
    EXPECT_TRUE(bad.app.language.empty()) << "the device's language, then";
    ASSERT_EQ(badLog.errors().size(), 1u);
    EXPECT_LT(badLog.errors()[0].size(), 250u);
}

// The test build takes the test options, but stops on what it cannot use, naming it.
TEST(OptionParsers, TheTestPageRefusesAnUnknownOrUnusableOptionByName) {
    const struct {
        std::vector<std::string> arguments;
        const char* refusal;
    } cases[] = {
        {{"--scene", "Juego", "--date", "2026-02-31"},
         "--date: expected a calendar date as YYYY-MM-DD, got '2026-02-31'"},
        {{"--leaderboard", "http://other.host/"},
         "the address's option \"leaderboard\" is unknown"},
        {{"--language", "Spanish"}, "the address's option \"language\" is unknown"},
        {{"--seed"}, "--seed: expected a whole number 0 or more, got ''"},
    };
    for (const auto& c : cases) {
        engine::testing::LogCapture log;
        const web::PageOptions page = web::PageOptions::FromArguments(c.arguments, true);
        EXPECT_EQ(page.refusal, c.refusal);
        EXPECT_FALSE(log.errors().empty());
    }
    const web::PageOptions good = web::PageOptions::FromArguments(
        {"--scene", "Juego", "--date", "2026-03-01", "--seed", "3", "--ads", "never"}, true);
    EXPECT_TRUE(good.refusal.empty()) << good.refusal;
    EXPECT_EQ(good.app.startScene, "Juego");
    EXPECT_EQ(good.app.seed, 3u);
    EXPECT_EQ(good.app.adsFill, "never");
}

}  // namespace

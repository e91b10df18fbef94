/*
 * Writes config files into a temporary folder, loads them through Settings and checks the values
 * that come out as well as the errors logged. Each test creates its LogCapture before the load, so
 * the error counts cover the whole load. One test covers the line format, the other a load that
 * fails after a value was set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/LogCapture.h"
#include "engine/Settings.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::LogCapture;

class SettingsTest : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        fs::path path = dir_ / "upend.conf";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Members are built in declaration order and dir_ is read from temp_, so temp_ has to stay
    // first.
    testing_support::TempDir temp_{"upend-settings"};
    const fs::path dir_ = temp_.path();
};

TEST_F(SettingsTest, ReadsKeyValueLinesSkippingCommentsAndBadLines) {
    // The numbers in the expected errors count comments and blank lines too, which puts the two
    // bad lines at 8 and 9.
    std::string path = Write(
        "# leaderboard\n"
        "\n"
        "   leaderboardHost   =   https://scores.example:8443   \n"
        "urlPolitica=https://example.org/privacy#top\r\n"
        "adsBanner = ca-app-pub-1/2   # the banner unit\n"
        "tint = #ff8800\n"
        "empty =\n"
        "this line has no equals sign\n"
        " = no key\n"
        "query = a=b&c=d\n"
        "leaderboardHost = http://127.0.0.1:8080\n");
    LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.LoadFile(path));

    EXPECT_EQ(settings.Get("leaderboardHost"), "http://127.0.0.1:8080") << "a later line wins";
    EXPECT_EQ(settings.Get("urlPolitica"), "https://example.org/privacy#top");
    EXPECT_EQ(settings.Get("adsBanner"), "ca-app-pub-1/2");
    EXPECT_EQ(settings.Get("tint"), "#ff8800");
    EXPECT_EQ(settings.Get("empty", "fallback"), "");
    EXPECT_EQ(settings.Get("query"), "a=b&c=d");
    EXPECT_EQ(settings.Get("missing", "fallback"), "fallback");
    // Seven of the eleven lines hold a key and leaderboardHost comes twice, which leaves six.
    EXPECT_EQ(settings.values().size(), 6u);

    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[0].find(path + ":8:"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[1].find(path + ":9:"), std::string::npos) << log.errors()[1];
    EXPECT_EQ(log.errors()[0].find("equals sign"), std::string::npos) << "the line is not echoed";
}

TEST_F(SettingsTest, UnreadableFileLogsAndKeepsEarlierValues) {
    LogCapture log;
    Settings settings;
    settings.Set("leaderboardHost", "http://127.0.0.1:8080");
    // One path does not exist and the other is a folder; each must add exactly one error.
    for (const fs::path& unreadable : {dir_ / "nope.conf", dir_}) {
        SCOPED_TRACE(unreadable);
        EXPECT_FALSE(settings.LoadFile(unreadable.string()));
        ASSERT_FALSE(log.errors().empty());
        EXPECT_NE(log.errors().back().find(unreadable.string()), std::string::npos);
    }
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(settings.Get("leaderboardHost"), "http://127.0.0.1:8080");
}

}  // namespace
}  // namespace engine

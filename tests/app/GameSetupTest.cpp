// Starting the game from the command line's options: the device, the settings and their flag
// overrides, the store, the start scene, and what refuses to start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/GameSetup.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/online/HighscoreManager.h"
#include "tests/app/AppFixture.h"
#include "tests/engine/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using app::GameSetup;
namespace fs = std::filesystem;

// Checks three layers in turn: the mapping from a locale code to a language name, the choice among
// the locale variables, and whole runtimes built by CreateRuntime. The runtime tests start from
// HeadlessOptions, change the fields under test and read the outcome back through the runtime's
// device, store, settings and scene. Tests that write settings or a store keep them in the
// fixture's temporary folder. Where an error message is expected, a LogCapture is set up before
// the runtime is created, so that start-up errors are caught too.
TEST(GameSetup, LanguagesComeFromTheLocaleCode) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The rows vary the country, encoding, @ modifier and letter case. "esperanto" starts with
    // "es" yet must give "Unknown", so comparing just the first two letters would fail here.
    const Case cases[] = {
        {"es_ES.UTF-8", "Spanish"},
        {"fr", "French"},
        {"pt_BR.utf8", "Portuguese"},
        {"it_IT@euro", "Italian"},
        {"EN_us", "English"},
        {"de_AT", "German"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
        {"esperanto", "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameSetup::LanguageOfLocale(c.locale), c.language) << c.locale;
}

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    void Set(const char* name, const char* value) {
        // The old value is copied into a string before the variable changes, because setenv and
        // unsetenv may invalidate the pointer getenv returned.
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        // Null removes the variable, while "" leaves it set but empty; the test below needs both
        // states.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        // Undone newest first, so a variable set several times ends at its oldest saved value.
        // LC_MESSAGES, for example, goes back through "fr_FR.UTF-8" and unset to what it held
        // before the test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    // Name and previous value, one entry per Set call; nullopt means the variable did not exist.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(GameSetup, TheSystemLanguageFollowsTheLocaleVariablesInOrder) {
    Environment env;
    // Cleared first so that the locale of the machine running the tests cannot decide the result.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "it_IT.UTF-8");
    EXPECT_EQ(GameSetup::SystemLanguage(), "Italian");
    // LANG stays set to Italian, so getting French proves precedence and not just that the
    // variable is read.
    env.Set("LC_MESSAGES", "fr_FR.UTF-8");
    EXPECT_EQ(GameSetup::SystemLanguage(), "French");
    env.Set("LC_ALL", "es_MX.UTF-8");
    EXPECT_EQ(GameSetup::SystemLanguage(), "Spanish");
    env.Set("LC_ALL", "");  // empty counts as unset
    EXPECT_EQ(GameSetup::SystemLanguage(), "French");
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(GameSetup::SystemLanguage(), "Unknown");
}

class GameSetupFiles : public ::testing::Test {
protected:
    testing_support::TempDir temp{"upend-setup"};
    // Initialised from temp, so it must stay declared after it.
    const fs::path dir = temp.path();
};

TEST_F(GameSetupFiles, TheOptionsReachTheDeviceTheStoreAndTheSettings) {
    const std::string settings = (dir / "build.settings").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // CreateRuntime reads it.
    std::ofstream(settings) << "leaderboard.host = https://scores.example.org\n"
                               "url.politica = https://example.org/privacy\n";
    app::AppOptions options = testing_support::HeadlessOptions();
    options.store = (dir / "progress.db").string();
    options.date = engine::LocalDate{2025, 12, 31};
    options.language = "Portuguese";
    options.width = 720;
    options.height = 1280;
    options.dpi = 320;
    options.settingsFile = settings;
    // Conflicts with the host in the file on purpose: the option must win for that key while
    // url.politica keeps the file's value.
    options.leaderboardHost = "http://127.0.0.1:9000";
    auto runtime = GameSetup::CreateRuntime(options);
    ASSERT_TRUE(runtime);
    const engine::Device& device = runtime->device();
    EXPECT_EQ(device.Today(), (engine::LocalDate{2025, 12, 31}));
    EXPECT_EQ(device.language, "Portuguese");
    EXPECT_EQ(device.screenWidth, 720);
    EXPECT_EQ(device.screenHeight, 1280);
    EXPECT_FLOAT_EQ(device.dpi, 320);
    EXPECT_EQ(runtime->store().path(), options.store);
    EXPECT_EQ(runtime->settings().Get("leaderboard.host"), "http://127.0.0.1:9000");
    EXPECT_EQ(runtime->settings().Get("url.politica"), "https://example.org/privacy");
    ASSERT_NE(runtime->scene(), nullptr);
    EXPECT_EQ(runtime->scene()->name(), "Juego");
    // Destroying the runtime first makes the check hold whether the store writes its file at once
    // or on closing.
    runtime.reset();
    EXPECT_TRUE(fs::exists(options.store));
}

TEST_F(GameSetupFiles, WithoutADateTheDeviceShowsTodayAndWithoutAHostTheSettingsFileStays) {
    const std::string settings = (dir / "build.settings").string();
    std::ofstream(settings) << "leaderboard.host = https://scores.example.org\n";
    app::AppOptions options = testing_support::HeadlessOptions();
    options.date.reset();
    options.settingsFile = settings;
    auto runtime = GameSetup::CreateRuntime(options);
    ASSERT_TRUE(runtime);
    const engine::LocalDate today = engine::Device::SystemToday();
    EXPECT_EQ(runtime->device().Today(), today);
    // Both dates above come from the system clock, so their equality alone would not reveal a
    // wrong year.
    EXPECT_GE(today.year, 2024);
    EXPECT_EQ(runtime->settings().Get("leaderboard.host"), "https://scores.example.org");
}

TEST_F(GameSetupFiles, TheShippedSettingsNameNoLeaderboardHostSoPublishingTouchesNoNetwork) {
    engine::testing::LogCapture log;
    app::AppOptions options = testing_support::HeadlessOptions();
    options.settingsFile = UPEND_SOURCE_DIR "/config/upend.conf";
    auto runtime = GameSetup::CreateRuntime(options);
    ASSERT_TRUE(runtime);
    EXPECT_EQ(runtime->settings().Get("leaderboard.host"), "");
    EXPECT_NE(runtime->settings().Get("url.politica"), "") << "the file itself was read";
    runtime->store().SetInt("PrivacyPolicy", 1);  // accepted: the run's score may leave
    HighscoreManager::_instance->UploadScore("Vorezid", 3, "");  // what a finished run does
    EXPECT_EQ(runtime->http().active(), 0u) << "no exchange started";
    // One more frame, so an exchange that was merely queued by the upload would show up too.
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(runtime->http().active(), 0u);
    // Shows that the upload got as far as looking for a host; a count of zero would also result
    // from giving up earlier.
    EXPECT_NE(std::find(log.errors().begin(), log.errors().end(),
                        "Error descargando scores: no leaderboard host set"),
              log.errors().end());
}

TEST_F(GameSetupFiles, AnUnknownSceneOrAnUnreadableSettingsFileRefusesToStart) {
    {
        // Each case has its own capture, so the count of one error covers that case alone.
        engine::testing::LogCapture log;
        app::AppOptions options = testing_support::HeadlessOptions();
        options.startScene = "Nada";
        EXPECT_FALSE(GameSetup::CreateRuntime(options));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errors()[0], "--scene: the game has no scene named \"Nada\"");
    }
    {
        engine::testing::LogCapture log;
        app::AppOptions options = testing_support::HeadlessOptions();
        options.settingsFile = dir.string();  // a folder
        EXPECT_FALSE(GameSetup::CreateRuntime(options));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errors()[0], "Settings: cannot read " + dir.string());
    }
}

}  // namespace

/*
 * Turns the parsed options into a runtime that is ready to step. CreateRuntime goes through the
 * stages in a fixed order: device, settings, ad network, scene registration, start scene. The
 * order matters because later stages read what earlier ones put into the runtime. A settings file
 * or start scene that cannot be used drops the half-built runtime and gives nullptr. The language
 * helpers read the environment's locale variables and need no SDL.
 */
#include "app/GameSetup.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SimulatedAdNetwork.h"
#include "engine/Store.h"
#include "scenes/GameScene.h"

namespace app {
namespace {

constexpr const char* kLeaderboardHostSetting = "leaderboard.host";

struct LanguageCode {
    const char* code;  // ISO 639-1
    const char* name;
};

constexpr LanguageCode kLanguages[] = {
    {"en", "English"},    {"es", "Spanish"}, {"fr", "French"}, {"it", "Italian"},
    {"pt", "Portuguese"}, {"de", "German"},  {"nl", "Dutch"},  {"ru", "Russian"},
    {"ja", "Japanese"},   {"zh", "Chinese"}, {"ko", "Korean"}, {"ca", "Catalan"},
    {"pl", "Polish"},     {"tr", "Turkish"}, {"ar", "Arabic"}, {"sv", "Swedish"},
};

void ApplyDevice(const AppOptions& options, engine::Device& device) {
    // Without --date the device's own clock is read at every scene start.
    if (options.date) device.FixDate(*options.date);
    device.language = options.language.empty() ? GameSetup::SystemLanguage() : options.language;
    device.screenWidth = options.width;
    device.screenHeight = options.height;
    device.dpi = options.dpi;
}

// Applies the sources from weakest to strongest: the file, the key and value overrides, then the
// flags with a setting of their own. Returns false only when a settings file named in the options
// cannot be loaded.
bool ApplySettings(const AppOptions& options, engine::Settings& settings) {
    if (!options.settingsFile.empty()) {
        if (!settings.LoadFile(options.settingsFile)) return false;
    } else if (std::string file = GameSetup::DefaultSettingsFile(); std::filesystem::exists(file)) {
        // The default file is optional, so a failure to load it does not stop the run, unlike a
        // file the user asked for.
        settings.LoadFile(file);
    }
    for (const auto& [key, value] : options.settingOverrides) settings.Set(key, value);
    if (!options.leaderboardHost.empty())
        settings.Set(kLeaderboardHostSetting, options.leaderboardHost);
    // Set after the overrides, so this option wins over an "ads.fill" among them; an empty option
    // leaves the setting alone.
    if (!options.adsFill.empty()) settings.Set("ads.fill", options.adsFill);
    return true;
}

}  // namespace

std::string GameSetup::DefaultSettingsFile() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable /proc the name is relative, so the file is looked for in the working
    // directory.
    if (error) return "upend.conf";
    return (exe.parent_path() / "upend.conf").string();
}

std::string GameSetup::LanguageOfLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier": the language is the leading letters.
    size_t letters = 0;
    // "es_ES.UTF-8" stops at '_' after two letters and gives "es". The locale "C.UTF-8" gives "c",
    // which is in no table row and ends as "Unknown".
    while (letters < locale.size() && std::isalpha(static_cast<unsigned char>(locale[letters])))
        ++letters;
    std::string code(locale.substr(0, letters));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const LanguageCode& language : kLanguages)
        if (code == language.code) return language.name;
    return "Unknown";
}

std::string GameSetup::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first one with a value decides alone: with
        // LC_ALL=C and LANG=es_ES the answer is "Unknown", not "Spanish".
        if (value != nullptr && value[0] != '\0') return LanguageOfLocale(value);
    }
    return "Unknown";
}

std::unique_ptr<engine::Runtime> GameSetup::CreateRuntime(const AppOptions& options) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.storePath = options.store.empty() ? engine::Store::DefaultPath() : options.store;
    runtimeOptions.seed = options.seed;
    auto runtime = std::make_unique<engine::Runtime>(std::move(runtimeOptions));
    ApplyDevice(options, runtime->device());
    // Must come before the ad network is made, which takes its configuration from these settings.
    if (!ApplySettings(options, runtime->settings())) return nullptr;
    runtime->SetAdBridge(std::make_unique<engine::SimulatedAdNetwork>(
        *runtime, engine::SimulatedAdNetwork::FromSettings(runtime->settings())));
    // The scenes have to be registered before HasScene can find the start scene by name.
    scenes::RegisterGame(*runtime);
    const std::string start = options.startScene.empty() ? kDefaultStartScene : options.startScene;
    if (!runtime->HasScene(start)) {
        engine::Log::Error("--scene: the game has no scene named \"" + start + "\"");
        return nullptr;
    }
    runtime->LoadSceneNow(start);
    return runtime;
}

}  // namespace app

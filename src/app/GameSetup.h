// Builds the runtime for one run of the game from the command line's options: the store, the
// random seed, the device (date, language, screen), the build settings, the game's scenes and
// the start scene. The caller owns the runtime it returns.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "engine/Device.h"

namespace engine {
class Runtime;
}

namespace app {

class GameSetup {
public:
    // The scene a run starts in when --scene is not given.
    static constexpr const char* kDefaultStartScene = "Intro";
    // The settings file read when --settings is not given: upend.conf beside the executable.
    static std::string DefaultSettingsFile();

    // The runtime with the start scene loaded, or nullptr (after logging why) when the options
    // cannot be honoured (an unreadable settings file, an unknown scene).
    static std::unique_ptr<engine::Runtime> CreateRuntime(const AppOptions& options);

    // The English name of the language of a POSIX locale ("es_ES.UTF-8" -> "Spanish"); "Unknown"
    // for a language the game does not name.
    static std::string LanguageOfLocale(std::string_view locale);
    // The language of the environment's locale (LC_ALL, then LC_MESSAGES, then LANG).
    static std::string SystemLanguage();
};

}  // namespace app

#include "web/PageOptions.h"

#include "app/OptionValues.h"
#include "engine/Log.h"

namespace web {
namespace {

using app::OptionValues;

constexpr const char* kSettingsFile = "/upend.conf";  // packed into the game's data
constexpr size_t kShownLength = 160;  // what a log line or the page quotes of one option, at most

// The option's name as the page's address writes it ("--lang" -> "lang").
std::string AddressKey(const std::string& flag) {
    return flag.rfind("--", 0) == 0 ? flag.substr(2) : flag;
}

std::string Shown(const std::string& value) {
    return value.size() <= kShownLength ? value : value.substr(0, kShownLength) + "...";
}

}  // namespace

PageOptions PageOptions::FromArguments(const std::vector<std::string>& arguments, bool testBuild) {
    PageOptions options;
    options.app.settingsFile = kSettingsFile;
    for (size_t i = 0; i < arguments.size(); i += 2) {  // the page passes each option with a value
        const std::string& flag = arguments[i];
        const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
        const bool taken =
            flag == OptionValues::kLang || (testBuild && OptionValues::IsShared(flag));
        if (!taken) {
            const std::string why = "the address's option \"" + Shown(AddressKey(flag)) + "\" is " +
                                    (testBuild ? "unknown" : "not taken from a link; only lang is");
            if (testBuild && options.refusal.empty()) options.refusal = why;
            engine::Log::Error("Page: " + why + (testBuild ? "" : "; left out"));
            continue;
        }
        if (std::optional<std::string> problem = OptionValues::Apply(flag, value, options.app)) {
            if (testBuild && options.refusal.empty()) options.refusal = Shown(*problem);
            engine::Log::Error("Page: " + Shown(*problem) + (testBuild ? "" : "; left out"));
        }
    }
    return options;
}

}  // namespace web

#include "engine/Settings.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/Log.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A line whose first visible character is '#' is a comment. Inside a value, a '#' after white
// space starts a trailing comment; a value may itself begin with '#' ("tint = #ff8800") and keeps
// a '#' inside a word ("https://example.org/page#top").
std::string_view StripTrailingComment(std::string_view value) {
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '#' && std::isspace(static_cast<unsigned char>(value[i - 1]))) {
            return Trim(value.substr(0, i));
        }
    }
    return value;
}

}  // namespace

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::LoadFile(const std::string& path) {
    std::error_code ec;
    std::ifstream file;
    // A folder opens like a file on Linux and then reads as empty: refuse it up front.
    if (!std::filesystem::is_directory(path, ec)) file.open(path);
    if (!file.is_open()) {
        Log::Error("Settings: cannot read " + path);
        return false;
    }
    std::string raw;
    for (int number = 1; std::getline(file, raw); ++number) {
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        size_t equals = line.find('=');
        std::string_view key = equals == std::string_view::npos ? "" : Trim(line.substr(0, equals));
        if (key.empty()) {
            // The line itself is not logged: settings may hold identifiers that stay private.
            Log::Error("Settings: " + path + ":" + std::to_string(number) +
                       ": expected 'key = value', line skipped");
            continue;
        }
        values_[std::string(key)] =
            std::string(StripTrailingComment(Trim(line.substr(equals + 1))));
    }
    if (file.bad()) {
        Log::Error("Settings: reading " + path + " stopped early");
        return false;
    }
    return true;
}

}  // namespace engine

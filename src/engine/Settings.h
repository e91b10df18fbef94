// Build settings (leaderboard host, web addresses, ad unit identifiers, ...): read from a
// settings file of `key = value` lines, overridden by flags. Nothing else is configured at run
// time.
#pragma once

#include <map>
#include <string>

namespace engine {

class Settings {
public:
    std::string Get(const std::string& key, const std::string& fallback = "") const;
    void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    // Reads `key = value` lines ('#' starts a comment); returns false (and logs) if unreadable.
    bool LoadFile(const std::string& path);
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine

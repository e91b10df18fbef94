// The persistent key-value store: integers and texts by key, kept in one SQLite file.
// A write is visible at once; Commit() makes every write so far durable. A file that cannot
// be read is moved aside and the store starts empty (the game then reads its defaults).
// A store that cannot write keeps working in memory and logs an error; play never stops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Store {
public:
    // Opens (creating if needed) the store file at `path`; ":memory:" keeps it in memory only.
    explicit Store(std::string path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    void SetInt(std::string_view key, int32_t value);
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetString(std::string_view key, std::string_view value);
    // Makes every write so far durable (survives a kill).
    void Commit();

    const std::string& path() const;

    // The default location: $XDG_DATA_HOME/upend/progress.db (or ~/.local/share/upend/...).
    static std::string DefaultPath();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

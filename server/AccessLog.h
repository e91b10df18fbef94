// AccessLog: one line per request ("time address method path status bytes micros"), never
// the body. Writes whole lines to a FILE* it does not own (stderr for the service); a null
// FILE* logs nothing. Thread-safe through stdio's own per-stream lock.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace upend::leaderboard {

class AccessLog {
public:
    explicit AccessLog(std::FILE* out) : out_(out) {}

    void Write(std::string_view address, std::string_view method, std::string_view path, int status,
               size_t bytes, int64_t micros) const;

    // The line Write would emit, without the time stamp; for the tests.
    static std::string Format(std::string_view address, std::string_view method,
                              std::string_view path, int status, size_t bytes, int64_t micros);

private:
    std::FILE* out_;
};

}  // namespace upend::leaderboard

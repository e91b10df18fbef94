// FormBody: the fields of an application/x-www-form-urlencoded request body, decoded.
// Owns copies of the decoded names and values; a body that cannot be decoded (a broken
// %-escape, a field given twice) yields an error text instead.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace upend::leaderboard {

class FormBody {
public:
    // Decodes body; on failure returns nullopt and sets error to a short reason.
    static std::optional<FormBody> Parse(std::string_view body, std::string& error);

    // The decoded value of the field, or nullopt when the body has no such field.
    std::optional<std::string_view> Get(std::string_view name) const;

private:
    // Keyed by name, so a body of thousands of tiny fields costs n log n, not n squared.
    std::map<std::string, std::string, std::less<>> fields_;
};

}  // namespace upend::leaderboard

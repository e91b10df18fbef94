// FormRules: what the leaderboard accepts in a form field (names, scores, counts, tables).
// Pure functions over bytes; every refusal comes with the short plain-text reason sent to the
// client in a 400 reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace upend::leaderboard {

// The value of a field that passed, or why it was refused.
template <typename T>
struct Checked {
    std::optional<T> value;
    std::string refusal;  // empty when value is set

    bool ok() const { return value.has_value(); }
};

class FormRules {
public:
    static constexpr size_t kMaxNameBytes = 32;
    static constexpr int32_t kMaxScore = 2147483647;
    static constexpr int kMaxCount = 1000;

    // A player name: at most 32 bytes of valid UTF-8, no control characters, neither ':' nor
    // '|', which delimit the download reply, and none of the invisible characters that make a
    // name show as another (IsInvisibleFormat). The empty name is allowed.
    static Checked<std::string> Name(std::string_view text);

    // A score: a plain decimal integer (digits only) from 0 to 2147483647.
    static Checked<int32_t> Score(std::string_view text);

    // The number of entries wanted: a plain decimal integer from 1 to 1000.
    static Checked<int> Count(std::string_view text);

    // A table name an operator may allow: 1 to 64 of [A-Za-z0-9_-]. Keeps storage keys tame.
    static bool IsTableName(std::string_view text);

    // Bidi controls (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069) and zero-width
    // characters (U+200B..U+200D, U+2060, U+FEFF).
    static bool IsInvisibleFormat(char32_t code);

    // Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace upend::leaderboard

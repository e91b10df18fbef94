/*
 * Turns raw field text into checked values or refusal reasons, keeping no state between calls.
 * Numbers pass through one strict digit reader and are then held to their range while still 64
 * bits wide. Names are walked one UTF-8 sequence at a time by the same decoder that backs the
 * validity check, so the character rules see code points, not bytes.
 */
#include "FormRules.h"

#include <charconv>

namespace upend::leaderboard {
namespace {

// Reads a run of ASCII digits as an unsigned value; nothing else is a plain decimal integer.
std::optional<uint64_t> PlainDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Leading zeros are harmless ("007" gives 7), but a run too long for 64 bits, such as
    // 18446744073709551616, makes from_chars report an error and is refused rather than wrapped.
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is malformed.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& code) {
    // Plain char may be signed, so without the cast bytes from 0x80 up could turn negative and
    // miss the range tests below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;  // continuation byte, 0xC0/0xC1 (overlong) or 0xF5 and above
    }
    // A sequence cut short by the end of the text is refused before any byte past it is read.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The lead byte alone cannot rule out every overlong form: E0 80 AF decodes to 0x2F, below the
    // 0x800 minimum for three bytes.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

template <typename T>
Checked<T> Refuse(std::string reason) {
    return Checked<T>{std::nullopt, std::move(reason)};
}

}  // namespace

bool FormRules::IsValidUtf8(std::string_view text) {
    char32_t code = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = DecodeUtf8(text, i, code);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

bool FormRules::IsInvisibleFormat(char32_t code) {
    return code == 0x061C || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x202A && code <= 0x202E) || code == 0x2060 ||
           (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

Checked<std::string> FormRules::Name(std::string_view text) {
    // The limit counts bytes, not characters: eleven three-byte characters make 33 and are
    // refused.
    if (text.size() > kMaxNameBytes) {
        return Refuse<std::string>("usernamePost is longer than 32 bytes");
    }
    char32_t code = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = DecodeUtf8(text, i, code);
        if (length == 0) return Refuse<std::string>("usernamePost is not valid UTF-8");
        if (IsControl(code)) {
            return Refuse<std::string>("usernamePost must not contain control characters");
        }
        if (code == ':' || code == '|') {
            return Refuse<std::string>("usernamePost must not contain ':' or '|'");
        }
        if (IsInvisibleFormat(code)) {
            return Refuse<std::string>(
                "usernamePost must not contain bidi controls or zero-width characters");
        }
        i += length;
    }
    return Checked<std::string>{std::string(text), {}};
}

Checked<int32_t> FormRules::Score(std::string_view text) {
    const auto value = PlainDecimal(text);
    // Compared before narrowing, so 2147483648 is refused instead of becoming a negative score.
    if (!value || *value > static_cast<uint64_t>(kMaxScore)) {
        return Refuse<int32_t>("scorePost must be a decimal integer from 0 to 2147483647");
    }
    return Checked<int32_t>{static_cast<int32_t>(*value), {}};
}

Checked<int> FormRules::Count(std::string_view text) {
    const auto value = PlainDecimal(text);
    if (!value || *value < 1 || *value > static_cast<uint64_t>(kMaxCount)) {
        return Refuse<int>("cantPost must be a decimal integer from 1 to 1000");
    }
    return Checked<int>{static_cast<int>(*value), {}};
}

bool FormRules::IsTableName(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace upend::leaderboard

/*
 * Builds JSON fragments as text and keeps nothing between calls. String walks its input once:
 * bytes below 0x80 go through the escape switch, the rest must start a well-formed sequence, which
 * is copied whole, or are replaced one by one. Number prints fixed decimals and then trims them.
 */
#include "app/JsonText.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace app {
namespace {

constexpr std::string_view kReplacement = "\\ufffd";

// Length of the well-formed UTF-8 sequence starting at `i`, or 0 if it is malformed
// (overlong forms, surrogates and code points above U+10FFFF are malformed too).
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    size_t length = 0;
    uint32_t codePoint = 0;
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF are continuation
    // bytes, so all of these fall through to 0. For C3 A9 the lead gives 3, and (3 << 6) | 0x29
    // makes 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // E0 80 80 decodes to 0, which is below 0x800 and so overlong. Two-byte forms need no such
    // check, since a lead of 0xC2 already gives at least 0x80.
    if (length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)))
        return 0;
    if (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) return 0;
    return length;
}

void AppendEscapedAscii(std::string& out, char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F)
                out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<uint8_t>(c)));
            else
                out += c;
    }
}

}  // namespace

std::string JsonText::String(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (size_t i = 0; i < utf8.size();) {
        if (static_cast<uint8_t>(utf8[i]) < 0x80) {
            AppendEscapedAscii(out, utf8[i]);
            ++i;
            continue;
        }
        size_t length = Utf8SequenceLength(utf8, i);
        if (length == 0) {
            out += kReplacement;
            // Skips a single byte, so a broken sequence cannot swallow a valid character after it.
            ++i;
        } else {
            out.append(utf8.substr(i, length));
            i += length;
        }
    }
    out += '"';
    return out;
}

std::string JsonText::Number(double value) {
    if (!std::isfinite(value)) return "null";
    // Trimming stops at the point, so whole numbers keep their own zeros: 100 goes "100.0000",
    // "100.", "100". A tiny negative such as -0.00001 ends as "-0", which is then turned into "0".
    std::string text = fmt::format("{:.4f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

}  // namespace app

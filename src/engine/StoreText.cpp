/*
 * Turns two maps of values into one string and back. Writing escapes keys and texts, so a raw tab
 * or newline in the result is a separator; reading depends on this, splitting first by newline,
 * then by tab, and unescaping a field only afterwards. Reading yields the whole set or nothing:
 * the first bad line ends it with a problem text.
 */
#include "engine/StoreText.h"

#include <charconv>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kHeader = "upend-progress 1";

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out.push_back(c);
        }
    }
}

// Reverses AppendEscaped and refuses any escape it does not produce, so "a\q" gives nothing.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        // Steps onto the character after the backslash; a text ending in a lone backslash has
        // none, and the switch would read past the end.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out.push_back('\\');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The parts are views into `line`, so its characters must outlive them.
std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the last character to push the final part: "a\n" split by newline gives
    // "a" and "", and an empty line gives one empty part.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == separator) {
            parts.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Parses in 64 bits, then checks the range: 2147483648 parses but is refused. The `end` test
// refuses trailing characters, as in "12x"; an empty text fails in from_chars.
std::optional<int32_t> Integer(std::string_view text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() ||
        value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

std::string StoreText::Write(const Ints& ints, const Texts& texts) {
    std::string out(kHeader);
    out.push_back('\n');
    for (const auto& [key, value] : ints) {
        out += "i\t";
        AppendEscaped(out, key);
        out += '\t' + std::to_string(value) + '\n';
    }
    for (const auto& [key, value] : texts) {
        out += "t\t";
        AppendEscaped(out, key);
        out.push_back('\t');
        AppendEscaped(out, value);
        out.push_back('\n');
    }
    return out;
}

std::optional<StoreText::Values> StoreText::Read(std::string_view text, std::string& problem) {
    std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.empty() || lines.front() != kHeader) {
        problem = "does not start with \"" + std::string(kHeader) + "\"";
        return std::nullopt;
    }
    // Write ends every line with a newline, so a complete text splits into an empty last part. A
    // header without its newline fails here too.
    if (!lines.back().empty()) {
        problem = "is cut short (no end of line after the last value)";
        return std::nullopt;
    }
    Values values;
    // Skips the header and the empty last part; a header alone gives empty maps.
    for (size_t n = 1; n + 1 < lines.size(); ++n) {
        std::vector<std::string_view> fields = Split(lines[n], '\t');
        std::optional<std::string> key =
            fields.size() == 3 ? Unescaped(fields[1]) : std::optional<std::string>();
        bool ok = key && !key->empty();
        if (ok && fields[0] == "i") {
            std::optional<int32_t> value = Integer(fields[2]);
            ok = value.has_value();
            // A repeated key keeps its last value; an integer and a text may share a key, as the
            // maps are separate.
            if (ok) values.ints.insert_or_assign(*key, *value);
        } else if (ok && fields[0] == "t") {
            std::optional<std::string> value = Unescaped(fields[2]);
            ok = value.has_value();
            if (ok) values.texts.insert_or_assign(*key, std::move(*value));
        } else {
            ok = false;
        }
        if (!ok) {
            problem = "has an unreadable value on line " + std::to_string(n + 1);
            return std::nullopt;
        }
    }
    return values;
}

}  // namespace engine

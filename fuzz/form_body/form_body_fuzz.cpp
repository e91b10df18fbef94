// Fuzz target for FormBody::Parse, the decoder every request body goes through.
// Two properties per input, each checked against code written here independently:
//  - the bytes as a body: decoding never crashes, and it agrees with a plain reading of the
//    form grammar on what is refused (and why) and on every field it keeps;
//  - the bytes as a list of fields: encoding them (in any of the ways clients do) and decoding
//    the result gives the same fields back, or "a form field is given twice" for a repeat.
// A broken property aborts, so libFuzzer keeps the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FormBody.h"

namespace {

using upend::leaderboard::FormBody;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "form_body_fuzz: property broken: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

// %XX (either case) is one byte, '+' a space, anything else itself.
std::optional<std::string> ReferenceDecode(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
            ++i;
            continue;
        }
        if (text.size() - i < 3) return std::nullopt;
        const std::string hex(text.substr(i + 1, 2));
        if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[1]))) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(std::stoi(hex, nullptr, 16)));
        i += 3;
    }
    return out;
}

// The expected outcome of a body: its fields, or the refusal of its first bad piece.
struct Expected {
    std::map<std::string, std::string> fields;
    std::string refusal;
};

Expected ReferenceParse(std::string_view body) {
    Expected expected;
    std::vector<std::string_view> pieces;
    for (size_t from = 0;;) {
        const size_t amp = body.find('&', from);
        pieces.push_back(body.substr(from, amp == std::string_view::npos ? amp : amp - from));
        if (amp == std::string_view::npos) break;
        from = amp + 1;
    }
    for (std::string_view piece : pieces) {
        if (piece.empty()) continue;
        const size_t eq = piece.find('=');
        const auto name = ReferenceDecode(piece.substr(0, eq));
        const auto value =
            ReferenceDecode(eq == std::string_view::npos ? "" : piece.substr(eq + 1));
        if (!name || !value) {
            expected.refusal = "malformed form body";
            return expected;
        }
        if (!expected.fields.emplace(*name, *value).second) {
            expected.refusal = "a form field is given twice";
            return expected;
        }
    }
    return expected;
}

// Checks that form holds exactly the fields of expected (a name nobody gave is absent).
void CheckFields(const FormBody& form, const std::map<std::string, std::string>& expected) {
    for (const auto& [name, value] : expected) {
        const auto got = form.Get(name);
        Check(got.has_value(), "a field given in the body is missing");
        Check(*got == value, "a field decoded to another value");
    }
    std::string absent = "\x7f";
    while (expected.count(absent)) absent += '\x7f';
    Check(!form.Get(absent), "a field nobody gave is present");
}

void CheckRawBody(std::string_view body) {
    std::string error;
    const auto form = FormBody::Parse(body, error);
    const Expected expected = ReferenceParse(body);
    if (!expected.refusal.empty()) {
        Check(!form, "a body with a broken escape or a repeated field was accepted");
        Check(error == expected.refusal, "a refused body got the wrong reason");
        return;
    }
    Check(form.has_value(), "a well-formed body was refused");
    CheckFields(*form, expected.fields);
}

// How one client spells bytes in a body; every spelling must decode the same.
struct Spelling {
    bool plus_for_space;
    bool lower_hex;
    bool escape_everything;  // also %-escapes letters and digits
    bool bare_empty_values;  // "flag" in place of "flag="
    bool extra_ampersands;   // "a=1&&b=2&"
};

std::string Encode(std::string_view text, const Spelling& spelling) {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const char* digits = spelling.lower_hex ? kLower : kUpper;
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ' && spelling.plus_for_space) {
            out.push_back('+');
        } else if (!spelling.escape_everything &&
                   (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~')) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(digits[byte >> 4]);
            out.push_back(digits[byte & 15]);
        }
    }
    return out;
}

void CheckRoundTrip(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const Spelling spelling{provider.ConsumeBool(), provider.ConsumeBool(), provider.ConsumeBool(),
                            provider.ConsumeBool(), provider.ConsumeBool()};
    std::vector<std::pair<std::string, std::string>> fields;
    const size_t count = provider.ConsumeIntegralInRange<size_t>(0, 8);
    for (size_t i = 0; i < count; ++i) {
        std::string name = provider.ConsumeRandomLengthString(48);
        std::string value = provider.ConsumeRandomLengthString(96);
        fields.emplace_back(std::move(name), std::move(value));
    }

    const std::string separator = spelling.extra_ampersands ? "&&" : "&";
    std::string body = spelling.extra_ampersands ? "&" : "";
    std::set<std::string> names;
    bool repeated = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& [name, value] = fields[i];
        if (i > 0) body += separator;
        body += Encode(name, spelling);
        // A bare name only works when the name is not empty: "" would be no field at all.
        if (!(value.empty() && !name.empty() && spelling.bare_empty_values)) {
            body += '=' + Encode(value, spelling);
        }
        repeated = !names.insert(name).second || repeated;
    }
    if (spelling.extra_ampersands) body += '&';

    std::string error;
    const auto form = FormBody::Parse(body, error);
    if (repeated) {
        Check(!form && error == "a form field is given twice", "a repeated field was not refused");
        return;
    }
    Check(form.has_value(), "an encoded list of fields was refused");
    CheckFields(*form, std::map<std::string, std::string>(fields.begin(), fields.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckRawBody(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckRoundTrip(data, size);
    return 0;
}

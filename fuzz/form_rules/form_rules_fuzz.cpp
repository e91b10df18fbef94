// Fuzz target for FormRules, the checks that decide what reaches the store and the download
// reply. The input bytes are offered as a name, a score, a count and a table name, and every
// verdict is compared with code written here independently:
//  - a name accepted is the input unchanged, at most 32 bytes, valid UTF-8, and holds no ':',
//    '|' or control character (so it cannot break the "name:score|..." reply), nor a bidi
//    control or zero-width character (so it cannot show as another name); a name refused
//    gets the reason of the first thing wrong with it;
//  - a score accepted is within 0..2147483647 and prints back as the input's digits (leading
//    zeros aside); a plain decimal in range is never refused; the same for counts in 1..1000;
//  - the UTF-8 check agrees with a decoder that rejects what does not re-encode to itself.
// A broken property aborts, so libFuzzer keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FormRules.h"

namespace {

using upend::leaderboard::FormRules;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "form_rules_fuzz: property broken: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

std::string EncodeUtf8(uint32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Reads one character at text[at] by the bit patterns alone, then accepts it only when it is
// a Unicode scalar value whose shortest encoding is exactly these bytes. Returns the length,
// or 0 when the bytes there are not UTF-8.
size_t ReferenceChar(std::string_view text, size_t at, uint32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    if ((lead & 0x80) == 0) {
        length = 1, code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (EncodeUtf8(code) != text.substr(at, length)) return 0;  // an overlong form
    return length;
}

bool ReferenceUtf8(std::string_view text) {
    uint32_t code = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length = ReferenceChar(text, at, code);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// The reason a name is refused, or "" when it is fine.
std::string ReferenceNameRefusal(std::string_view text) {
    if (text.size() > 32) return "usernamePost is longer than 32 bytes";
    uint32_t code = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length = ReferenceChar(text, at, code);
        if (length == 0) return "usernamePost is not valid UTF-8";
        if (code <= 0x1F || (code >= 0x7F && code <= 0x9F)) {
            return "usernamePost must not contain control characters";
        }
        if (code == ':' || code == '|') return "usernamePost must not contain ':' or '|'";
        // Bidi controls and zero-width characters, by their code points' list.
        for (uint32_t hidden :
             {0x061Cu, 0x200Bu, 0x200Cu, 0x200Du, 0x200Eu, 0x200Fu, 0x202Au, 0x202Bu, 0x202Cu,
              0x202Du, 0x202Eu, 0x2060u, 0x2066u, 0x2067u, 0x2068u, 0x2069u, 0xFEFFu}) {
            if (code == hidden) {
                return "usernamePost must not contain bidi controls or zero-width characters";
            }
        }
        at += length;
    }
    return "";
}

void CheckName(std::string_view text) {
    const auto checked = FormRules::Name(text);
    Check(checked.ok() == checked.refusal.empty(), "a name verdict has both or neither parts");
    Check(checked.refusal == ReferenceNameRefusal(text), "a name got the wrong verdict");
    if (!checked.ok()) return;
    const std::string& name = *checked.value;
    Check(name == text, "an accepted name was changed");
    Check(name.size() <= FormRules::kMaxNameBytes, "an accepted name is over 32 bytes");
    Check(ReferenceUtf8(name), "an accepted name is not valid UTF-8");
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        Check(byte != ':' && byte != '|', "an accepted name holds a reply delimiter");
        Check(byte >= 0x20 && byte != 0x7F, "an accepted name holds a C0 control or DEL");
        const bool c1 =
            byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        Check(!c1, "an accepted name holds a C1 control");
    }
}

// The digits of a plain decimal with its leading zeros dropped ("0" for zero), or "" when the
// text is not digits only.
std::string Canonical(std::string_view text) {
    if (text.empty()) return "";
    for (char c : text) {
        if (c < '0' || c > '9') return "";
    }
    const size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : std::string(text.substr(first));
}

// Whether canonical digits (as above) are a number from low to high; compares digit strings,
// so no arithmetic can overflow.
bool InRange(const std::string& digits, const std::string& low, const std::string& high) {
    const auto less = [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    };
    return !digits.empty() && !less(digits, low) && !less(high, digits);
}

void CheckScore(std::string_view text) {
    const auto checked = FormRules::Score(text);
    const std::string digits = Canonical(text);
    const bool valid = InRange(digits, "0", "2147483647");
    Check(checked.ok() == valid, "a score got the wrong verdict");
    Check(checked.refusal.empty() == valid, "a score verdict has both or neither parts");
    if (!checked.ok()) return;
    Check(*checked.value >= 0 && *checked.value <= FormRules::kMaxScore,
          "an accepted score is out of range");
    Check(std::to_string(*checked.value) == digits, "an accepted score does not print back");
}

void CheckCount(std::string_view text) {
    const auto checked = FormRules::Count(text);
    const std::string digits = Canonical(text);
    const bool valid = InRange(digits, "1", "1000");
    Check(checked.ok() == valid, "a count got the wrong verdict");
    Check(checked.refusal.empty() == valid, "a count verdict has both or neither parts");
    if (checked.ok()) {
        Check(std::to_string(*checked.value) == digits, "an accepted count does not print back");
    }
}

void CheckTableName(std::string_view text) {
    constexpr std::string_view kAllowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
    bool expected = !text.empty() && text.size() <= 64;
    for (char c : text) expected = expected && kAllowed.find(c) != std::string_view::npos;
    Check(FormRules::IsTableName(text) == expected, "a table name got the wrong verdict");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(FormRules::IsValidUtf8(text) == ReferenceUtf8(text), "the UTF-8 check disagrees");
    CheckName(text);
    CheckScore(text);
    CheckCount(text);
    CheckTableName(text);
    return 0;
}

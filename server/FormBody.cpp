/*
 * Splits a form body at '&' and '=' before decoding each name and value, so an escaped "%26" or
 * "%3D" stays data; the first bad piece fails the whole parse.
 */
#include "FormBody.h"

namespace upend::leaderboard {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding with '+' as a space, as browsers and curl encode forms.
std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside text: "%4" gives 2 >= 2 and fails, "%41" passes.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%2B" gives 2 * 16 + 11 = 43, a literal '+' that never becomes a space.
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::optional<FormBody> FormBody::Parse(std::string_view body, std::string& error) {
    FormBody form;
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop; an empty body yields a form
    // without fields.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view piece = body.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;  // "a=1&&b=2" and a trailing '&' add nothing

        const size_t equals = piece.find('=');
        auto name = Decode(piece.substr(0, equals));
        // Only the first '=' splits: "a=b=c" holds "b=c", and a bare "a" holds an empty value.
        auto value = Decode(equals == std::string_view::npos ? std::string_view()
                                                             : piece.substr(equals + 1));
        if (!name || !value) {
            error = "malformed form body";
            return std::nullopt;
        }
        // Names are compared decoded, so "a=1&%61=2" counts as a duplicate.
        if (!form.fields_.emplace(std::move(*name), std::move(*value)).second) {
            error = "a form field is given twice";
            return std::nullopt;
        }
    }
    return form;
}

std::optional<std::string_view> FormBody::Get(std::string_view name) const {
    const auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    // The view points into fields_ and must not outlive this FormBody.
    return std::string_view(it->second);
}

}  // namespace upend::leaderboard

// The form encoding of HttpClient, shared by its backends (libcurl on the desktop, the browser's
// fetch in the web build).
#include <string>
#include <string_view>

#include "engine/HttpClient.h"

namespace engine {
namespace {

void AppendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                          byte == '_' || byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0f]);
        }
    }
}

}  // namespace

// Percent-encodes every byte outside RFC 3986's unreserved set, space included (as %20, which
// every form decoder reads as a space); names and values are taken as UTF-8 bytes.
std::string HttpClient::EncodeForm(const FormFields& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out.push_back('&');
        AppendEncoded(out, fields[i].first);
        out.push_back('=');
        AppendEncoded(out, fields[i].second);
    }
    return out;
}

}  // namespace engine

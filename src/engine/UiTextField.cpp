#include "engine/UiTextField.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t UiTextField::CountCharacters(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

void UiTextField::Type(const std::string& utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        size_t len = 1;
        while (i + len < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + len])))
            ++len;
        if (maxLength > 0 && CountCharacters(text) >= maxLength) return;
        text.append(utf8, i, len);
        i += len;
    }
}

void UiTextField::Backspace() {
    while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!IsContinuation(last)) break;
    }
}

}  // namespace engine

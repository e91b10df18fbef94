#include "engine/UiTextField.h"

#include <string_view>

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// C0 controls, DEL, the C1 controls U+0080..U+009F (UTF-8 C2 80 .. C2 9F), and the invisible
// characters that reorder or hide text: U+061C, U+200B..U+200F, U+202A..U+202E, U+2060,
// U+2066..U+2069 and U+FEFF (a name holding one would show as another).
bool IsControl(std::string_view character) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(character[i]); };
    if (character.size() == 1) return at(0) < 0x20 || at(0) == 0x7F;
    if (character.size() == 2) return (at(0) == 0xC2 && at(1) <= 0x9F) || character == "\xD8\x9C";
    if (character.size() != 3) return false;
    if (character == "\xEF\xBB\xBF") return true;
    if (at(0) != 0xE2) return false;
    if (at(1) == 0x80) return (at(2) >= 0x8B && at(2) <= 0x8F) || (at(2) >= 0xAA && at(2) <= 0xAE);
    return at(1) == 0x81 && (at(2) == 0xA0 || (at(2) >= 0xA6 && at(2) <= 0xA9));
}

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
        const std::string_view character = std::string_view(utf8).substr(i, len);
        i += len;
        if (IsControl(character) ||
            (len == 1 && refusedCharacters.find(character[0]) != std::string::npos))
            continue;
        // Counted again for each character, since text grows in this loop; refused ones were
        // skipped above and use up no room.
        if (maxLength > 0 && CountCharacters(text) >= maxLength) return;
        text.append(character);
    }
}

void UiTextField::Backspace() {
    // For "é" (C3 A9) this pops A9, goes on, pops C3 and stops.
    while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!IsContinuation(last)) break;
    }
}

}  // namespace engine

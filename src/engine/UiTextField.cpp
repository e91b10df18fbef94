/*
 * Edits a UTF-8 text by whole characters: typed input is cut into a first byte with its
 * continuation bytes, filtered, and appended up to the limit, while deleting takes bytes off the
 * end until a character's first byte has gone.
 */
#include "engine/UiTextField.h"

#include <string_view>

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// C0 controls, DEL, and the C1 controls U+0080..U+009F (UTF-8 C2 80 .. C2 9F).
bool IsControl(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return first < 0x20 || first == 0x7F;
    return character.size() == 2 && first == 0xC2 &&
           static_cast<unsigned char>(character[1]) <= 0x9F;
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

// A one-line text entry. Tapping it focuses it (the front end then starts text input, the
// on-screen keyboard on a phone); confirming the entry calls onSubmit.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {

class UiTextField : public Component {
public:
    std::string text;
    size_t maxLength = 0;  // in characters (UTF-8 code points); 0 = no limit
    // Single-byte characters this entry refuses as typed; control characters are always refused.
    std::string refusedCharacters;
    std::function<void()> onSubmit;
    bool focused = false;

    // Appends typed text, keeping to maxLength and to whole UTF-8 characters, and leaving out
    // refused characters.
    void Type(const std::string& utf8);
    // Removes the last character.
    void Backspace();
    static size_t CountCharacters(const std::string& utf8);
};

}  // namespace engine
